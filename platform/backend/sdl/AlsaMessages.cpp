#include "platform/backend/sdl/AlsaMessages.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace Engine {

#if defined(__linux__)

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void SilenceAlsaMessages() {
    static const bool silenced = [] {
        // The same library SDL opens (the handle is counted, so it stays with
        // the handler in it): never closed.
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&Ignore) == 0;
    }();
    (void)silenced;
}

#else

void SilenceAlsaMessages() {}

#endif

} // namespace Engine
