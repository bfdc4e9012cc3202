#include "SoundTest.h"

#include "content/audio/SoundTest.h"

namespace Quillfen {

int RunSoundTest(bool headless, bool mute, std::ostream& out) {
    Content::SoundTest::Options options;
    options.headless = headless;
    options.mute = mute;
    return Content::SoundTest::Run(options, out);
}

} // namespace Quillfen
