#pragma once

#include <cstdint>
#include <string>

namespace Quillfen::Replay {

// A fingerprint of the tuning assets a game plays with: every JSON file below
// the folder, path and bytes, in path order. The sounds' files (audio/) are
// left out: they change how a game sounds, not how it plays; so are the
// balance run's targets (DifficultyTargets.json), which no game reads. Two folders with
// the same files give the same fingerprint wherever they are.
class AssetFingerprint {
public:
    static uint64_t Of(const std::string& folder);
};

} // namespace Quillfen::Replay
