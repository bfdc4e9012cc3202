#pragma once

#include <utility>
#include <vector>

namespace Quillfen {

// A designers' table of spawn delays for four of the colours, one record per
// difficulty level (a tuning asset). The game takes its delays from the
// difficulty records; this table is kept as a reference beside them, and
// start-up holds it to them.
class SpawnParamsInfo {
public:
    // Seconds between two spawns of each colour.
    struct SpawnParameters {
        float GreenDelay = 0.0f;
        float PurpleDelay = 0.0f;
        float BlueDelay = 0.0f;
        float WhiteDelay = 0.0f;
    };

    SpawnParamsInfo() = default;
    explicit SpawnParamsInfo(std::vector<SpawnParameters> spawnParameters)
        : _spawnParameters(std::move(spawnParameters)) {}

    // The record at `index`; outside the table, a record of zeros.
    SpawnParameters GetSpawnParametersAt(int index) const;
    const std::vector<SpawnParameters>& AllSpawnParameters() const { return _spawnParameters; }

private:
    std::vector<SpawnParameters> _spawnParameters;
};

} // namespace Quillfen
