#pragma once

namespace Quillfen::Replay {

// The version a replay is recorded with; one from another version is not played.
#ifdef QUILLFEN_VERSION
inline constexpr const char* GAME_VERSION = QUILLFEN_VERSION;
#else
inline constexpr const char* GAME_VERSION = "unknown";
#endif

} // namespace Quillfen::Replay
