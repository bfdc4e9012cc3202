#pragma once

namespace General::Audio {

// How far the music sinks under the loud moments of a game, so they are heard
// without the sum running into the limiter: at once under a blast (the mixer
// glides each volume change over one buffer, so it never clicks), then back up
// over a second or so; and for as long as bullet time lasts. It follows real
// time, so slow motion does not stretch it.
class MusicDuck {
public:
    // The music's gain under a blast, held for BLAST_HOLD seconds before it returns.
    static constexpr float BLAST_GAIN = 0.45f;
    static constexpr float BLAST_HOLD = 0.4f;
    static constexpr float BULLET_TIME_GAIN = 0.55f;
    // The time constant of the return.
    static constexpr float RELEASE = 0.45f;

    void OnBlast();
    void SetBulletTime(bool on);
    // Back to full level at once (a new audio manager).
    void Reset();

    // Moves `realSeconds` on and returns the music's gain.
    float Advance(float realSeconds);
    float Gain() const { return _gain; }
    // Whether the gain is down or held down.
    bool IsActive() const { return _gain < 1.0f || _blastLeft > 0.0f || _inBulletTime; }

private:
    float Target() const;

    float _gain = 1.0f;
    float _blastLeft = 0.0f;
    bool _inBulletTime = false;
};

} // namespace General::Audio
