#pragma once

#include "platform/audio/AudioDevice.h"

#include <functional>
#include <memory>
#include <ostream>

namespace Quillfen::Content {

// The classic sound test: every audio event once, in enumeration order,
// through the real mixer and the real audio manager, each name printed as it
// starts. Short sounds get a second or so; music and ambience a few seconds,
// then they are stopped (with their fade-out).
class SoundTest {
public:
    struct Options {
        bool headless = false; // the virtual device, as fast as it can go
        // The same on the virtual device: every name, at once, and no sound anywhere.
        bool mute = false;
        float effectSeconds = 1.2f;
        float musicSeconds = 4.0f;
        // Headless only: hears every mixed chunk (tests look at the sound this way).
        std::function<void(const float* interleaved, int frames)> listener;
    };

    // 0 when every event was played; 1 when the audio assets could not be loaded.
    // Plays on `speaker`; on the virtual device without one (or headless, or muted).
    static int Run(const Options& options, std::ostream& out,
                   std::unique_ptr<Engine::AudioDevice> speaker = nullptr);
};

} // namespace Quillfen::Content
