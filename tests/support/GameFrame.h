#pragma once

namespace Testing::Display {

// A frame of a 60 Hz display: what the tests that boot the whole game tick it by.
inline constexpr float FRAME = 1.0f / 60.0f;

} // namespace Testing::Display
