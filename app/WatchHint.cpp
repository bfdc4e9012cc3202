/*
 * Puts a line of help on a canvas of its own, above the other screens, for as long as the replay's
 * world lasts.
 */
#include "app/WatchHint.h"

#include "content/canvases/ScreenLook.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace Quillfen::App {

namespace {

// Above the game's screens and the menu's.
constexpr int HINT_ORDER = 90;
constexpr float HINT_HEIGHT = 60.0f;
constexpr float HINT_FONT = 28.0f;

} // namespace

void AddWatchHint(Engine::Runtime& world, bool demo) {
    using Content::ScreenLook;
    Engine::Runtime::ConstructionScope scope(world);
    Engine::Canvas* canvas = ScreenLook::MakeCanvas(world, "WatchHint", HINT_ORDER);
    // The offset follows from the height, 60 * 0.5 = 30, so both change together.
    Engine::RectLayout* strip = ScreenLook::Element(world, canvas->GetTransform(), "Hint", {0.0f, 0.0f},
                                                    {1.0f, 0.0f}, {0.0f, HINT_HEIGHT}, {0.0f, HINT_HEIGHT * 0.5f});
    // The keys and the speed are written out here but decided in ReplayViewerInput, so a change
    // there needs a new text.
    const char* text = demo ? "REPLAY OF THE BEST GAME  \u00b7  ANY KEY TO PLAY"
                            : "REPLAY  \u00b7  ESC BACK TO THE BOARD  \u00b7  HOLD SPACE FOR 4\u00d7";
    ScreenLook::Label(strip->Object(), text, HINT_FONT, false, Engine::HorizontalAlignment::Center,
                      ScreenLook::DIM_TEXT);
    // A replay can go from the menu to the game, and the hint must survive that scene change.
    world.DontDestroyOnLoad(&canvas->Object());
    scope.Add(&canvas->Object());
}

} // namespace Quillfen::App
