#pragma once

namespace Quillfen {

// Seconds between two spawns of each colour at one difficulty level.
struct SpawnParameters {
    float GreenDelay = 0.0f;
    float PurpleDelay = 0.0f;
    float BlueDelay = 0.0f;
    float YellowDelay = 0.0f;
    float WhiteDelay = 0.0f;
    float RedDelay = 0.0f;
};

} // namespace Quillfen
