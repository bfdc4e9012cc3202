#pragma once

namespace Quillfen {

// The music of one game: the ambience until the first unlock of a scored game,
// then the game's track (the first-run track on a device's first scored game,
// which marks the device at once), then the ambience again once the game ends.
class GameSoundtrack {
public:
    void Start();
    // Back to the ambience; nothing when the game's track never started.
    void Stop();

    bool IsPlayingFirstRunSong() const { return _isPlayingFirstRunSong; }
    bool Started() const { return _started; }

private:
    bool _isPlayingFirstRunSong = false;
    bool _started = false;
};

} // namespace Quillfen
