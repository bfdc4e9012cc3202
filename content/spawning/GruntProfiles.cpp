/*
 * Keeps the current set of grunt profiles in one function-local static and the earlier sets in
 * another. Loading reads and checks a new set off to the side, and only when every colour has a
 * fitting profile does it replace the current one. Lookups go from a colour through GruntKinds to
 * a profile name, then search the current set.
 */
#include "content/spawning/GruntProfiles.h"

#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>

namespace Quillfen::Content {

namespace {

SawGruntProfileAsset::Profiles& Loaded() {
    static SawGruntProfileAsset::Profiles profiles;
    return profiles;
}

// Spawners hold their profiles by plain pointer, so profiles loaded by an
// earlier start-up of the process stay alive with any world still using them.
std::vector<SawGruntProfileAsset::Profiles>& Retired() {
    static std::vector<SawGruntProfileAsset::Profiles> retired;
    return retired;
}

// Whether a profile can dress its colour: blue, red and yellow grunts read
// fields only their own profile type has.
bool FitsColour(const BaseSawGruntProfile& profile, GruntColour colour) {
    // Colours without a case of their own accept whatever profile type was loaded.
    switch (colour) {
    case GruntColour::Blue: return dynamic_cast<const BlueSawGruntProfile*>(&profile) != nullptr;
    case GruntColour::Red: return dynamic_cast<const RedSawGruntProfile*>(&profile) != nullptr;
    case GruntColour::Yellow: return dynamic_cast<const YellowSawGruntProfile*>(&profile) != nullptr;
    default: return true;
    }
}

std::string FileOf(const std::string& assetFolder, const GruntKind& kind) {
    return (std::filesystem::path(assetFolder) / SawGruntProfileAsset::FOLDER /
            (std::string(kind.profileName) + ".json"))
        .string();
}

// Throws at the first kind that fails, so the error names one file even when several are wrong.
void RequireEveryColour(const std::string& assetFolder, const SawGruntProfileAsset::Profiles& profiles) {
    for (const GruntKind& kind : GruntKinds::All()) {
        const BaseSawGruntProfile* profile = SawGruntProfileAsset::Find(profiles, kind.profileName);
        if (!profile)
            throw Engine::AssetError(FileOf(assetFolder, kind) + ": missing; the " + kind.templateName +
                                     " spawner has no profile to draw from");
        if (!FitsColour(*profile, kind.colour))
            throw Engine::AssetError(FileOf(assetFolder, kind) + ": \"profileType\": " + kind.templateName +
                                     " needs its colour's own profile type");
    }
}

} // namespace

void GruntProfiles::Load(const std::string& assetFolder) {
    SawGruntProfileAsset::Profiles profiles = SawGruntProfileAsset::LoadAll(assetFolder);
    // Both this check and LoadAll can throw, so they work on a local set before Loaded() is
    // touched.
    RequireEveryColour(assetFolder, profiles);
    // The old set must be moved out before the assignment below, which would otherwise destroy
    // profiles that spawners still point to. A first load has nothing to retire.
    if (!Loaded().empty()) Retired().push_back(std::move(Loaded()));
    Loaded() = std::move(profiles);
}

const SawGruntProfileAsset::Profiles& GruntProfiles::All() { return Loaded(); }

const BaseSawGruntProfile* GruntProfiles::Of(GruntColour colour) {
    return SawGruntProfileAsset::Find(Loaded(), GruntKinds::Of(colour).profileName);
}

} // namespace Quillfen::Content
