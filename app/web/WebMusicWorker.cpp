// The music worker's module (music.js): composes one long sound per call, off
// the page's thread, and answers with its samples (interleaved stereo floats
// at the synthesizer's rate).

#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/SoundLibrary.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

namespace {

std::vector<float> Compose(const std::string& name) {
    using Quillfen::Content::MusicComposer;
    using Quillfen::Content::SoundLibrary;
    if (name == SoundLibrary::MENU_MUSIC) return MusicComposer::MenuMusic();
    if (name == SoundLibrary::AMBIENCE) return MusicComposer::Ambience();
    if (name == SoundLibrary::GAME_SOUNDTRACK) return MusicComposer::GameSoundtrack();
    if (name == SoundLibrary::FIRST_RUN_SOUNDTRACK) return MusicComposer::FirstRunSoundtrack();
    return {};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ComposeLongSound(char* data, int size) {
    const std::vector<float> loop = Compose(std::string(data, static_cast<size_t>(size)));
    // Nothing for a name the composer does not know: the page says so.
    emscripten_worker_respond(loop.empty() ? nullptr
                                           : reinterpret_cast<char*>(const_cast<float*>(loop.data())),
                              static_cast<int>(loop.size() * sizeof(float)));
}
