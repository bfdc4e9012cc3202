#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace Engine {

enum class UiKind : uint8_t {
    Canvas,
    Layout,
    Group,
    Image,
    Label,
    Button,
    LayoutGroup,
};

// Base of the UI's components. The UI system walks each canvas's tree every
// frame; the kind lets it sort an object's components with one cast each.
class UiBehaviour : public Component {
public:
    UiKind Kind() const { return _kind; }

protected:
    explicit UiBehaviour(UiKind kind) : _kind(kind) {}

private:
    UiKind _kind;
};

} // namespace Engine
