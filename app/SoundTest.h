#pragma once

#include <ostream>

namespace Quillfen {

// `quillfen --sound-test`: plays every audio event once, in order, printing each
// name as it starts; `headless` runs it on the virtual device. The exit code of the run.
int RunSoundTest(bool headless, std::ostream& out);

} // namespace Quillfen
