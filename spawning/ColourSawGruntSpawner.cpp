/*
 * Picks at compile time how each colour's spawner draws a grunt's record, and compiles the six
 * spawners once, here, where the profile types are complete.
 */
#include "spawning/ColourSawGruntSpawner.h"

#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"

#include <type_traits>

namespace Quillfen {

template <ObjectPooling::PoolType Pool, typename ColourProfile>
SawGruntInfoRecord
ColourSawGruntSpawner<Pool, ColourProfile>::GetSawGruntVariant(const BaseSawGruntProfile*& profile) {
    // The branch not taken is discarded, so GetColourVariant is never instantiated with void.
    if constexpr (std::is_void_v<ColourProfile>)
        return BaseSawGruntSpawner::GetSawGruntVariant(profile);
    else
        return this->template GetColourVariant<ColourProfile>(profile);
}

// A new colour needs its line here: the definition above is visible only in this file, so linking
// fails without it.
template class ColourSawGruntSpawner<ObjectPooling::PoolType::GreenSawGrunt>;
template class ColourSawGruntSpawner<ObjectPooling::PoolType::PurpleSawGrunt>;
template class ColourSawGruntSpawner<ObjectPooling::PoolType::WhiteSawGrunt>;
template class ColourSawGruntSpawner<ObjectPooling::PoolType::BlueSawGrunt, BlueSawGruntProfile>;
template class ColourSawGruntSpawner<ObjectPooling::PoolType::YellowSawGrunt, YellowSawGruntProfile>;
template class ColourSawGruntSpawner<ObjectPooling::PoolType::RedSawGrunt, RedSawGruntProfile>;

} // namespace Quillfen
