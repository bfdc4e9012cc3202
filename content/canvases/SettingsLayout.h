#pragma once

#include "content/canvases/SettingsGeometry.h"
#include "platform/host/Screen.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace Engine {
class Canvas;
class RectLayout;
class TextLabel;
} // namespace Engine

namespace Quillfen::Content {

// Lays the settings screen out for the window it is in: the desktop look, or
// a phone's with fingertip-sized buttons (see SettingsGeometry), planned again
// whenever the window's shape or safe area changes.
class SettingsLayout : public Engine::Component {
public:
    struct Row {
        Engine::RectLayout* row = nullptr;
        Engine::TextLabel* label = nullptr;
        // Percentages.
        Engine::RectLayout* less = nullptr;
        Engine::RectLayout* more = nullptr;
        Engine::RectLayout* bar = nullptr;
        // Toggles and choices.
        Engine::RectLayout* toggle = nullptr;
        Engine::TextLabel* value = nullptr;
    };
    struct Parts {
        Engine::Canvas* canvas = nullptr;
        Engine::RectLayout* panel = nullptr;
        Engine::RectLayout* heading = nullptr;
        Engine::RectLayout* footer = nullptr;
        Engine::RectLayout* back = nullptr;
        std::vector<Row> rows;
    };

    explicit SettingsLayout(Parts parts) : _parts(std::move(parts)) {}

    const SettingsGeometry& Geometry() const { return _geometry; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FollowTheWindow();
    SettingsGeometry Plan(const Engine::Screen& screen) const;
    void Apply(const SettingsGeometry& geometry);
    void ApplyToRow(const Row& row, int index);

    Parts _parts;
    SettingsGeometry _geometry = SettingsGeometry::Desktop();
    Engine::Screen _laidOutFor;
    Engine::UiRect _laidOutCanvas;
    bool _laidOut = false;
};

} // namespace Quillfen::Content
