#include "platform/backend/web/WebFrameClock.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace Engine {

namespace {
// JavaScript inside: clang-format would take it for C++.
// clang-format off
EM_JS(double, PageShownAt, (), { return Module.quillfenPage ? Module.quillfenPage.shownAt : 0; });
// clang-format on
} // namespace

float WebFrameClock::Next() {
    const double now = emscripten_get_now();
    const double from = std::max(_last, PageShownAt());
    const bool first = _last < 0.0;
    _last = now;
    if (first) return 0.0f;
    return std::clamp(static_cast<float>((now - from) / 1000.0), 0.0f, LONGEST_FRAME);
}

} // namespace Engine
