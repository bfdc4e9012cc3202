#pragma once

namespace Engine {

// What a window manager that frames windows (X11's reparenting ones) adds
// around a window: SDL_CreateWindow's position is where the frame's top-left
// corner goes, while SDL_GetWindowPosition reports the client area's, inside
// the frame. Remembering the reported position would open every next run's
// window lower and further right by the frame's edges.
struct WindowFrame {
    int top = 0;
    int left = 0;

    struct Point {
        int x = 0;
        int y = 0;
    };

    // The position to create the window at, so that it opens where it was.
    Point CreationPosition(Point reported) const { return {reported.x - left, reported.y - top}; }
};

} // namespace Engine
