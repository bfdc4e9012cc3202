#pragma once

namespace Quillfen {

// One of the craft's area blasts: the circle searched around the craft, what it
// does to every grunt found, and the camera shake and slow motion it asks for.
struct ExplosionEffects {
    float Radius = 0.0f;   // world units
    float Pushback = 0.0f; // impulse per grunt, also its damage call's stopping power
    float Damage = 0.0f;
    float CameraIntensity = 0.0f;
    float CameraDuration = 0.0f; // seconds
    float TimeScale = 1.0f;
    float TimeDuration = 0.0f; // real seconds; 0 asks for no slow motion
    int TimeScalePriority = 0;
};

} // namespace Quillfen
