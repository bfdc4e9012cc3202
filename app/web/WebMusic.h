#pragma once

#include <array>
#include <memory>
#include <string>

namespace Quillfen::Content {
class SoundLibrary;
}

namespace Quillfen::App {

// The page's music. Composing a loop takes a good fraction of a second, more
// than many frames, and a page has one thread: a web worker (music.js, a
// module of its own built from the same composer) makes the long sounds one
// after another, the first scene's first, and sends each back
// whole; between two frames the page hands it to the library, whose outputs
// hold at the start of a clip until it is there, as on the desktop.
class WebMusic {
public:
    static constexpr const char* WORKER_SCRIPT = "music.js";
    static constexpr const char* WORKER_FUNCTION = "ComposeLongSound";

    // Asks the worker for every long sound the library has; none (and a
    // warning: the game then plays without music) when no worker starts.
    // The first scene's tracks are asked for first.
    static std::unique_ptr<WebMusic> Start(Content::SoundLibrary& library, const std::string& firstScene);
    ~WebMusic();
    WebMusic(const WebMusic&) = delete;
    WebMusic& operator=(const WebMusic&) = delete;

    int Received() const { return _received; }
    int Asked() const { return _asked; }
    // Lets the worker go once everything it was asked for has come back.
    void Update();

private:
    WebMusic(Content::SoundLibrary& library, int worker) : _library(library), _worker(worker) {}
    static void OnComposed(char* data, int size, void* self);

    Content::SoundLibrary& _library;
    int _worker;
    std::array<const char*, 4> _order{};
    int _asked = 0;
    int _received = 0;
};

} // namespace Quillfen::App
