#pragma once

#include <ostream>

namespace Quillfen {

// `quillfen --sound-test`: plays every audio event once, in order, printing each
// name as it starts; `headless` runs it on the virtual device, and so does `mute`,
// which names every event at once and plays nothing. The exit code of the run.
int RunSoundTest(bool headless, bool mute, std::ostream& out);

} // namespace Quillfen
