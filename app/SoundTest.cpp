#include "SoundTest.h"

#include "content/SoundTest.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlSignals.h"

namespace Quillfen {

int RunSoundTest(bool headless, bool mute, std::ostream& out) {
    Content::SoundTest::Options options;
    options.headless = headless;
    options.mute = mute;
    if (headless || mute) return Content::SoundTest::Run(options, out);
    Engine::LeaveSignalsToTheSystem(); // the test reads no events, so Ctrl+C and SIGTERM must end it
    return Content::SoundTest::Run(options, out, Engine::SdlAudioDevice::OpenOrWarn());
}

} // namespace Quillfen
