/*
 * Turns the page's canvas into a window with a GL context and, once per pump, brings three things
 * up to date: the input queue, the screen measurements and whether the game should hold still. SDL
 * supplies the events and sizes, while small JavaScript functions supply what is read from the
 * page itself: visibility, full-screen, safe area and the state of the WebGL context. Context loss
 * and return are polled through fields on Module.quillfenPage, so that object must exist before
 * the first pump.
 */
#include "platform/backend/web/WebWindow.h"

#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/input/InputEvent.h"
#include "platform/log/Log.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

namespace Engine {

namespace {

// JavaScript inside: clang-format would take it for C++.
// clang-format off
EM_JS(bool, DocumentIsHidden, (), { return document.hidden === true; });

// A refusal can arrive as a rejected promise or as a thrown exception, so both are swallowed. The
// checks on fullscreenElement make a repeated request do nothing.
EM_JS(void, AskForFullScreen, (bool on), {
    var root = document.documentElement;
    try {
        if (on && !document.fullscreenElement && root.requestFullscreen)
            root.requestFullscreen({navigationUI: 'hide'}).catch(function() {});
        if (!on && document.fullscreenElement && document.exitFullscreen)
            document.exitFullscreen().catch(function() {});
    } catch (e) {
    }
});

EM_JS(bool, IsFullScreen, (), { return !!document.fullscreenElement; });

// The page's env(safe-area-inset-*) in CSS pixels (the window's screen
// coordinates), read off an invisible element padded by them: top, right, bottom, left.
EM_JS(void, ReadSafeArea, (float* out), {
    var probe = Module.quillfenSafeAreaProbe;
    if (!probe) {
        // Made on the first call and kept on Module, so later calls only read its computed style.
        probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
            'env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
        Module.quillfenSafeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingBottom) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingLeft) || 0;
});

EM_JS(bool, ContextIsLost, (), { return Module.quillfenPage.contextLost === true; });
// Reading clears the mark, so several restores between two pumps lead to one rebuild.
EM_JS(bool, TakeContextRestored, (), {
    var page = Module.quillfenPage;
    if (!page.contextRestoresPending) return false;
    page.contextRestoresPending = 0;
    return true;
});
// A restored context has none of the extensions it had: enabled again as when it was made.
EM_JS(void, EnableExtensionsAgain, (), {
    if (typeof GL === 'undefined' || !GL.currentContext) return;
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
});
EM_JS(void, TellPageContextRebuilt, (), {
    var page = Module.quillfenPage;
    page.contextRebuilds = (page.contextRebuilds || 0) + 1;
    page.contextRebuiltAt = performance.now();
    page.contextRebuiltAtFrame = page.frames;
});
// clang-format on

void PushFocus(InputEvents& events, bool gained) {
    InputEvent event;
    event.type = gained ? InputEventType::FocusGained : InputEventType::FocusLost;
    events.Push(event);
}

} // namespace

// On an early return the unique_ptr destroys the half-built window, whose destructor skips the
// handles still null.
std::unique_ptr<WebWindow> WebWindow::Open(const std::string& mappingFolder, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("The page's canvas cannot be used (") + SDL_GetError() + ").";
        return nullptr;
    }
    auto window = std::unique_ptr<WebWindow>(new WebWindow());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // An opaque canvas: the page behind never shows through the picture.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // The size asked for is only a fallback: the page's CSS sizes the canvas.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window->_window =
        SDL_CreateWindow("Quillfen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, flags);
    if (!window->_window) {
        error = std::string("The page's canvas cannot be used (") + SDL_GetError() + ").";
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = std::string("This browser gives no WebGL2 (") + SDL_GetError() + ").";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    const GLubyte* version = glGetString(GL_VERSION);
    window->_glVersion = version ? reinterpret_cast<const char*>(version) : "unknown";
    // Set before RefreshScreen, which counts a hidden page as unfocused.
    window->_hidden = DocumentIsHidden();
    window->RefreshScreen();

    // The game can be played without gamepads, so a failure here is logged and the window still
    // opens.
    std::string padError;
    if (!window->_gamepads.Start(mappingFolder, padError))
        Log::Warning("Gamepads are not available: " + padError);
    return window;
}

WebWindow::~WebWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

bool WebWindow::PumpEvents(InputEvents& events) {
    // Hidden and context lost count as one held state, compared before and after the pump. If the
    // tab is hidden while the context is already lost, no second FocusLost is pushed, and
    // FocusGained waits until both have ended.
    const bool heldBefore = IsMinimized();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            // Refreshed before the event is translated, since Translate works from _screen.
            RefreshScreen();
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN)
                _hidden = true;
            else if (event.window.event == SDL_WINDOWEVENT_SHOWN)
                _hidden = false;
        }
        _gamepads.HandleEvent(event);
        SdlEventTranslator::Translate(event, _screen, events);
    }
    FollowContext();
    const bool held = IsMinimized();
    if (held != heldBefore) PushFocus(events, !held);
    // Once more, because _hidden may have changed after the refresh inside the loop, and
    // full-screen or the safe area can change without a window event.
    RefreshScreen();
    // A page is never closed from inside: the browser ends it.
    return true;
}

// A context lost and restored between two pumps is still rebuilt, though _contextLost never became
// true and no focus event is pushed. If it was restored and then lost again, the rebuild is
// skipped and the window stays held until the next restore.
void WebWindow::FollowContext() {
    if (TakeContextRestored() && !ContextIsLost()) {
        // Before the rebuild, so that the renderer's new objects can rely on the extensions.
        EnableExtensionsAgain();
        if (_rebuild) _rebuild();
        Log::Info("Page: the GPU context is back; the renderer made its objects again.");
        TellPageContextRebuilt();
        _contextLost = false;
        return;
    }
    if (ContextIsLost()) _contextLost = true;
}

void WebWindow::RefreshScreen() {
    if (!_window) return;
    SDL_GetWindowSize(_window, &_screen.width, &_screen.height);
    SDL_GL_GetDrawableSize(_window, &_screen.drawableWidth, &_screen.drawableHeight);
    _screen.fullScreen = IsFullScreen();
    // JavaScript receives this array as a byte address and shifts it right by two to index the
    // float heap: address 4096 is element 1024.
    float insets[4];
    ReadSafeArea(insets);
    _screen.safeArea = {insets[0], insets[1], insets[2], insets[3]};
    _screen.focused = (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0 && !_hidden;
}

// Only a request: _screen.fullScreen changes when a later RefreshScreen finds the page in that
// state.
void WebWindow::SetFullScreen(bool fullScreen) { AskForFullScreen(fullScreen); }

void WebWindow::Present() {
    // The browser shows the frame when the frame callback returns.
    if (_window) SDL_GL_SwapWindow(_window);
}

void WebWindow::SetCursorVisible(bool visible) {
    if (visible == _cursorVisible) return;
    _cursorVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Engine
