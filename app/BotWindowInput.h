#pragma once

#include "platform/input/Input.h"

namespace Quillfen::App {

// The bot at the sticks of a window. Nobody sits at a bot's window, so its
// focus means nothing: a focus loss (another window coming up, or a virtual
// display that never gives focus) is taken out of the frame's events before
// anyone reads them, and the game the bot plays is never paused by it.
class BotWindowInput final : public Engine::InputSource {
public:
    // `bot` must outlive this.
    explicit BotWindowInput(Engine::InputSource& bot) : _bot(bot) {}

    void Poll(Engine::InputState& state, float unscaledDelta) override;

private:
    Engine::InputSource& _bot;
    Engine::InputEvents _kept;
};

} // namespace Quillfen::App
