#pragma once

#include <atomic>
#include <vector>

namespace Quillfen::Content {

// The game's music and menu ambience, composed in code: a small score of
// notes per track played by a handful of synthesized instruments into a
// stereo room. Every track is a loop: note tails and the room's echo that run
// past the loop's end are folded back onto its start, so the seam is
// inaudible. Rendering a track takes a good fraction of a second and holds it
// whole (megabytes): the desktop plays MusicStream's loops, the same samples
// made as they play, and the browser's music worker composes them here.
class MusicComposer {
public:
    // Interleaved stereo at Synth::RATE, each an exact loop.
    static std::vector<float> MenuMusic();
    static std::vector<float> GameSoundtrack();
    static std::vector<float> FirstRunSoundtrack();
    static std::vector<float> Ambience();

    // Makes the tracks composed on this thread stop early, empty, once `flag`
    // is set (the game is closing); none to compose to the end.
    static void CancelOnThisThreadWhen(const std::atomic<bool>* flag);
};

} // namespace Quillfen::Content
