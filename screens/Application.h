#pragma once

namespace General {

// The program's own way out: the menu's exit button asks for it, and the
// frame loop of whatever host runs the game ends when it sees the request.
class Application {
public:
    static void Quit() { _isQuitting = true; }
    static bool IsQuitting() { return _isQuitting; }
    // A new run in the same process (the tests boot the game many times).
    static void ClearQuit() { _isQuitting = false; }
    // Whether the program can end itself at all: a browser page cannot, so its
    // menu offers no exit.
    static void SetCanQuit(bool canQuit) { _canQuit = canQuit; }
    static bool CanQuit() { return _canQuit; }

private:
    static inline bool _isQuitting = false;
    static inline bool _canQuit = true;
};

} // namespace General
