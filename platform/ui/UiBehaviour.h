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
// frame; the family picks them out of an object's components and the kind
// sorts them, without a type cast.
class UiBehaviour : public Component {
public:
    UiKind Kind() const { return _kind; }

protected:
    explicit UiBehaviour(UiKind kind) : Component(ComponentFamily::Ui), _kind(kind) {}

private:
    UiKind _kind;
};

} // namespace Engine
