#pragma once

namespace Engine {

// Where SDL plays through ALSA and finds no sound device, the ALSA library
// prints lines of its own ("ALSA lib pcm.c:...: Unknown PCM default") before
// the game's one warning says the same. This turns them off, in the ALSA
// library SDL loads, without linking it: where there is none, it does nothing.
void SilenceAlsaMessages();

} // namespace Engine
