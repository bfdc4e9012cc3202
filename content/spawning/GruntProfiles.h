#pragma once

#include "content/assets/SawGruntProfileAsset.h"
#include "content/enemies/GruntKinds.h"

#include <string>

namespace Quillfen::Content {

// The grunt profiles of the run, read once at start-up from the assets'
// "SawGruntProfile" folder (the physics layers and the grunts' effect
// templates must be known by then: profiles name both), and kept for every
// game scene's spawners.
class GruntProfiles {
public:
    // Reads the folder; every grunt colour must find its profile there, of the
    // colour's own profile type. Throws Engine::AssetError naming the file (and
    // the field) of a broken or missing profile; the profiles read before stay.
    static void Load(const std::string& assetFolder);
    // The profiles last loaded, in file-name order.
    static const SawGruntProfileAsset::Profiles& All();
    // The profile a colour's spawner draws from; none before Load.
    static const BaseSawGruntProfile* Of(GruntColour colour);
};

} // namespace Quillfen::Content
