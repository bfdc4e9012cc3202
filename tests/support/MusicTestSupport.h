#pragma once

// The music in tests. A headless game makes no music, since nobody hears it,
// and the first user of the process's sound library decides for the whole
// test program; a test that listens to the music makes sure it is there.

#include "content/audio/MusicComposer.h"
#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioClip.h"

#include <utility>
#include <vector>

namespace Testing {

// Every long sound of the process's library, ready: waited for when its worker
// makes them, else composed here.
inline void MakeTheMusic() {
    using Quillfen::Content::MusicComposer;
    using Quillfen::Content::SoundLibrary;
    SoundLibrary& library = SoundLibrary::Instance();
    if (library.MakesMusic()) {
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
