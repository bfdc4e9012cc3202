#pragma once

#include "core/PoolType.h"
#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

class BlueSawGruntProfile;
class RedSawGruntProfile;
class YellowSawGruntProfile;

// Sends out the grunts of one colour, from that colour's pool. A colour whose
// grunts carry more than the base record (blue its bullet time, yellow its
// gun's tuning, red its blast) draws each record from one of the spawner's
// profiles of that colour; the others draw from base profiles.
template <ObjectPooling::PoolType Pool, typename ColourProfile = void>
class ColourSawGruntSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

    SawGruntInfoRecord GetSawGruntVariant(const BaseSawGruntProfile*& profile) override;

protected:
    void InitializeSawPool() override { LookUpSawPool(Pool); }
};

using GreenSawSpawner = ColourSawGruntSpawner<ObjectPooling::PoolType::GreenSawGrunt>;
using PurpleSawSpawner = ColourSawGruntSpawner<ObjectPooling::PoolType::PurpleSawGrunt>;
using WhiteSawGruntSpawner = ColourSawGruntSpawner<ObjectPooling::PoolType::WhiteSawGrunt>;
using BlueSawGruntSpawner = ColourSawGruntSpawner<ObjectPooling::PoolType::BlueSawGrunt, BlueSawGruntProfile>;
using YellowSawSpawner =
    ColourSawGruntSpawner<ObjectPooling::PoolType::YellowSawGrunt, YellowSawGruntProfile>;
using RedSawGruntSpawner = ColourSawGruntSpawner<ObjectPooling::PoolType::RedSawGrunt, RedSawGruntProfile>;

extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::GreenSawGrunt>;
extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::PurpleSawGrunt>;
extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::WhiteSawGrunt>;
extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::BlueSawGrunt, BlueSawGruntProfile>;
extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::YellowSawGrunt, YellowSawGruntProfile>;
extern template class ColourSawGruntSpawner<ObjectPooling::PoolType::RedSawGrunt, RedSawGruntProfile>;

} // namespace Quillfen
