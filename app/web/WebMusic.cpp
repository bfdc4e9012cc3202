#include "app/web/WebMusic.h"

#include "platform/log/Log.h"
#include "procedural/sound/SoundLibrary.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace Quillfen::App {

namespace {

using Content::SoundLibrary;

// The long sounds in the order the library makes them on the desktop, what
// the menu needs first; a page that opens on the game wants its soundtracks first.
constexpr std::array<const char*, 4> MENU_FIRST = {
    SoundLibrary::MENU_MUSIC,
    SoundLibrary::AMBIENCE,
    SoundLibrary::GAME_SOUNDTRACK,
    SoundLibrary::FIRST_RUN_SOUNDTRACK,
};
constexpr std::array<const char*, 4> GAME_FIRST = {
    SoundLibrary::FIRST_RUN_SOUNDTRACK,
    SoundLibrary::GAME_SOUNDTRACK,
    SoundLibrary::AMBIENCE,
    SoundLibrary::MENU_MUSIC,
};

// JavaScript inside: clang-format would take it for C++.
// clang-format off
// The worker's script under the name the page gave it (its contents' own).
EM_JS(char*, WorkerScriptUrl, (const char* name), {
    var url = Module.locateFile ? Module.locateFile(UTF8ToString(name), "") : UTF8ToString(name);
    var size = lengthBytesUTF8(url) + 1;
    var text = _malloc(size);
    stringToUTF8(url, text, size);
    return text;
});
EM_JS(void, TellPageMusic, (int received), {
    Module.quillfenPage.musicReceived = received;
    Module.quillfenPage.musicReceivedAt = performance.now();
});
// clang-format on

} // namespace

std::unique_ptr<WebMusic> WebMusic::Start(SoundLibrary& library, const std::string& firstScene) {
    char* url = WorkerScriptUrl(WORKER_SCRIPT);
    const int worker = emscripten_create_worker(url);
    std::free(url);
    if (worker < 0) {
        Engine::Log::Warning("The music worker did not start; playing without music.");
        return nullptr;
    }
    auto music = std::unique_ptr<WebMusic>(new WebMusic(library, worker));
    music->_order = firstScene == "Game" ? GAME_FIRST : MENU_FIRST;
    for (const char* name : music->_order) {
        // The worker reads the name from the bytes sent, without a terminator.
        std::string bytes(name);
        emscripten_call_worker(worker, WORKER_FUNCTION, bytes.data(), static_cast<int>(bytes.size()),
                               &WebMusic::OnComposed, music.get());
        ++music->_asked;
    }
    return music;
}

WebMusic::~WebMusic() {
    if (_worker >= 0) emscripten_destroy_worker(_worker);
}

// The worker answers in the order it was asked.
void WebMusic::OnComposed(char* data, int size, void* self) {
    auto& music = *static_cast<WebMusic*>(self);
    if (music._received >= static_cast<int>(music._order.size())) return;
    const char* name = music._order[static_cast<size_t>(music._received++)];
    // One copy out of the worker's buffer, which is reused for the next answer.
    const auto* samples = reinterpret_cast<const float*>(data);
    std::vector<float> loop(samples, samples + static_cast<size_t>(size) / sizeof(float));
    if (loop.empty())
        Engine::Log::Warning(std::string("The music worker sent nothing for ") + name + ".");
    else
        music._library.PublishLongSound(name, std::move(loop));
    TellPageMusic(music._received);
}

void WebMusic::Update() {
    if (_worker < 0 || _received < _asked) return;
    emscripten_destroy_worker(_worker);
    _worker = -1;
}

} // namespace Quillfen::App
