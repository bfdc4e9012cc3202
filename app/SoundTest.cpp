#include "SoundTest.h"

#include "content/audio/SoundTest.h"

namespace Quillfen {

int RunSoundTest(bool headless, std::ostream& out) {
    Content::SoundTest::Options options;
    options.headless = headless;
    return Content::SoundTest::Run(options, out);
}

} // namespace Quillfen
