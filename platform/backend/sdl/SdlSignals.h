#pragma once

namespace Engine {

// When SDL starts, it turns SIGINT and SIGTERM into a quit event, which only a
// program that reads SDL's events ever sees. One that reads none (the sound
// test) calls this before SDL starts, so the signals end it as they end any
// program.
void LeaveSignalsToTheSystem();

} // namespace Engine
