#pragma once

// The GL renderer loads its functions through libepoxy on the desktop. In the
// browser GL is WebGL2, whose functions emscripten links directly: this header
// takes libepoxy's place there with the GLES 3.0 declarations and answers the
// two questions the renderer asks libepoxy.

#include <GLES3/gl3.h>
#include <emscripten/html5_webgl.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }

// WebGL names its extensions without the "GL_" prefix, and one is usable only
// once enabled: asking enables it.
inline bool epoxy_has_gl_extension(const char* name) {
    if (std::strncmp(name, "GL_", 3) == 0) name += 3;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context != 0 && emscripten_webgl_enable_extension(context, name);
}
