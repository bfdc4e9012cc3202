#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

// The shake stage of a virtual camera: smooth 2D noise of position and a little
// rotation. AmplitudeGain scales how far (1: up to `MaxOffset` units and
// `MaxAngle` degrees), FrequencyGain how fast (1: `BaseFrequency` cycles a
// second). The noise is sums of sines at unrelated frequencies, so it never
// repeats visibly, is smooth at any frame rate, and stays within its bounds.
class CameraNoise {
public:
    explicit CameraNoise(uint32_t seed = 1);

    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float gain) { _amplitudeGain = gain > 0.0f ? gain : 0.0f; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float gain) { _frequencyGain = gain > 0.0f ? gain : 0.0f; }
    float MaxOffset() const { return _maxOffset; }
    void SetMaxOffset(float units) { _maxOffset = units; }
    float MaxAngle() const { return _maxAngle; }
    void SetMaxAngle(float degrees) { _maxAngle = degrees; }
    float BaseFrequency() const { return _baseFrequency; }
    void SetBaseFrequency(float hertz) { _baseFrequency = hertz; }

    // Advances the noise by `deltaTime` seconds (its phase runs at FrequencyGain).
    void Advance(float deltaTime);
    // The current offsets: |Offset| <= AmplitudeGain * MaxOffset on each axis,
    // |AngleOffset| <= AmplitudeGain * MaxAngle. Zero when AmplitudeGain is 0.
    Vector2 Offset() const;
    float AngleOffset() const;

private:
    float Sample(int channel) const; // in [-1, 1]

    float _phases[3][3] = {};
    double _time = 0.0;
    float _amplitudeGain = 0.0f;
    float _frequencyGain = 1.0f;
    float _maxOffset = 0.5f;
    float _maxAngle = 2.0f;
    float _baseFrequency = 1.0f;
};

} // namespace Engine
