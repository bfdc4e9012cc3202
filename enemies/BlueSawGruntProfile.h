#pragma once

#include "enemies/BaseSawGruntProfile.h"
#include "enemies/BlueSawGruntInfo.h"

namespace Quillfen {

struct BlueSawGruntProfileSettings {
    BaseSawGruntProfileSettings base;
    // BulletTime
    float bulletTimeDuration = 0.0f; // seconds
};

// The profile of blue grunts, whose death starts bullet time.
class BlueSawGruntProfile : public BaseSawGruntProfile {
public:
    explicit BlueSawGruntProfile(const BlueSawGruntProfileSettings& settings = {},
                                 std::string name = "BlueSawGruntProfile");

    // A blue record made from `baseData`, with the blue fields copied from the profile.
    BlueSawGruntInfo MakeInfo(const BaseSawGruntInfo& baseData) const;
    SawGruntInfoRecord DrawRecord() const override;

    float BulletTimeDuration() const { return _bulletTimeDuration; }

protected:
    float _bulletTimeDuration;
};

} // namespace Quillfen
