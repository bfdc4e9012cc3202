#pragma once

#include <functional>
#include <string>

namespace Engine {
class Host;
}

namespace Quillfen::App {

// Plays a replay file in the host's window at its recorded pace, faster while
// the viewer holds the fast key, until its end or until the viewer leaves
// (ReplayViewerInput); a demo also ends after the attract mode's longest demo.
// afterFrame sees every frame's duration and may stop it; atEnd runs while the
// replay's last frame is still shown. A file that cannot
// be played is said in the log and nothing is shown. False when the window was
// closed meanwhile.
bool WatchReplay(Engine::Host& host, const std::string& path, bool mute, bool demo,
                 const std::function<bool(float)>& afterFrame, const std::function<void()>& atEnd = {});

} // namespace Quillfen::App
