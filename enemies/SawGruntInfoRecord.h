#pragma once

#include "enemies/BaseSawGruntInfo.h"
#include "enemies/BlueSawGruntInfo.h"
#include "enemies/RedSawGruntInfo.h"
#include "enemies/YellowSawGruntInfo.h"

#include <variant>

namespace Quillfen {

// Room for a record of any colour, held by value: a grunt keeps its current
// record in one of these, so drawing a record for a spawn takes nothing from
// the heap and the record keeps its colour.
using SawGruntInfoRecord =
    std::variant<BaseSawGruntInfo, BlueSawGruntInfo, RedSawGruntInfo, YellowSawGruntInfo>;

// The record whatever its colour.
inline const BaseSawGruntInfo& BaseInfoOf(const SawGruntInfoRecord& record) {
    return std::visit([](const auto& info) -> const BaseSawGruntInfo& { return info; }, record);
}

// A copy of `info` that keeps its colour (its dynamic type).
inline SawGruntInfoRecord RecordOf(const BaseSawGruntInfo& info) {
    if (const auto* blue = dynamic_cast<const BlueSawGruntInfo*>(&info)) return *blue;
    if (const auto* red = dynamic_cast<const RedSawGruntInfo*>(&info)) return *red;
    if (const auto* yellow = dynamic_cast<const YellowSawGruntInfo*>(&info)) return *yellow;
    return info;
}

} // namespace Quillfen
