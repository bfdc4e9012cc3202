#pragma once

// The music in tests. The process's sound library makes its music only once a
// game that is heard asks for it, and a headless game never does; a test that
// listens to the music asks for it and waits, or composes it where the library
// has no worker to make it.

#include "platform/audio/AudioClip.h"
#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/SoundLibrary.h"

#include <utility>
#include <vector>

namespace Testing {

// Every long sound of the process's library, ready: asked for and waited for
// when its worker makes them, else composed here.
inline void MakeTheMusic() {
    using Quillfen::Content::MusicComposer;
    using Quillfen::Content::SoundLibrary;
    SoundLibrary& library = SoundLibrary::Instance();
    if (library.MakesMusic()) {
        library.MakeMusic();
        library.WaitUntilReady();
        return;
    }
    const std::pair<const char*, std::vector<float> (*)()> longSounds[] = {
        {SoundLibrary::MENU_MUSIC, &MusicComposer::MenuMusic},
        {SoundLibrary::AMBIENCE, &MusicComposer::Ambience},
        {SoundLibrary::GAME_SOUNDTRACK, &MusicComposer::GameSoundtrack},
        {SoundLibrary::FIRST_RUN_SOUNDTRACK, &MusicComposer::FirstRunSoundtrack},
    };
    for (const auto& [name, compose] : longSounds)
        if (!library.Find(name)->IsReady()) library.PublishLongSound(name, compose());
}

} // namespace Testing
