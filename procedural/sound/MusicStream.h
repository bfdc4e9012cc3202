#pragma once

#include "platform/audio/LoopSource.h"
#include "procedural/sound/MusicScore.h"

#include <atomic>
#include <memory>

namespace Quillfen::Content {

// The game's music made as it plays, to the very samples MusicComposer makes
// whole. What the whole rendering learns from the finished loop (its offset,
// the gain that tames its peaks, its level, and the state of the room and the
// notes at the loop's end, which ring on over its start) is found once, by
// playing the loop through before it is first heard (a fraction of the time
// the whole rendering takes per pass, a few times over, on the library's
// worker); a reader then makes the loop block by block from a few hundred
// kilobytes of state.
class MusicStream {
public:
    // None when `cancel` is set first, or in the unlikely case that a loop's
    // loudest frames could not be told apart in one pass (the caller then
    // composes the track whole).
    static std::unique_ptr<const Engine::LoopSource> Track(Score score, const std::atomic<bool>* cancel = nullptr);
    static std::unique_ptr<const Engine::LoopSource> Ambience(const std::atomic<bool>* cancel = nullptr);
};

} // namespace Quillfen::Content
