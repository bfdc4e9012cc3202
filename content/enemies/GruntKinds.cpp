/*
 * Holds the fixed table of grunt kinds and hands out references into it, either whole or one row
 * by colour.
 */
#include "content/enemies/GruntKinds.h"

namespace Quillfen::Content {

namespace {

using ObjectPooling::PoolType;

// Rows must stand in the order of GruntColour, because Of uses the enum's value as the index:
// Yellow is 2 and so the third row. A new colour needs its enumerator, a larger COUNT and a row at
// the matching place.
const std::array<GruntKind, GruntKinds::COUNT> KINDS{{
    {GruntColour::Green,
     "GreenSawGrunt",
     "GreenSawGruntProfile",
     PoolType::GreenSawGrunt,
     SpriteId::SawGreen,
     3,
     {0.25f, 1.0f, 0.45f, 1.0f}},
    {GruntColour::Purple,
     "PurpleSawGrunt",
     "PurpleSawGruntProfile",
     PoolType::PurpleSawGrunt,
     SpriteId::SawPurple,
     4,
     {0.70f, 0.36f, 1.0f, 1.0f}},
    {GruntColour::Yellow,
     "YellowSawGrunt",
     "YellowSawGruntProfile",
     PoolType::YellowSawGrunt,
     SpriteId::SawYellow,
     2,
     {1.0f, 0.85f, 0.25f, 1.0f}},
    {GruntColour::Blue,
     "BlueSawGrunt",
     "BlueSawGruntProfile",
     PoolType::BlueSawGrunt,
     SpriteId::SawBlue,
     5,
     {0.25f, 0.55f, 1.0f, 1.0f}},
    {GruntColour::White,
     "WhiteSawGrunt",
     "WhiteSawGruntProfile",
     PoolType::WhiteSawGrunt,
     SpriteId::SawWhite,
     6,
     {1.6f, 1.6f, 1.7f, 1.0f}},
    {GruntColour::Red,
     "RedSawGrunt",
     "RedSawGruntProfile",
     PoolType::RedSawGrunt,
     SpriteId::SawRed,
     4,
     {1.0f, 0.25f, 0.30f, 1.0f}},
}};

} // namespace

const std::array<GruntKind, GruntKinds::COUNT>& GruntKinds::All() { return KINDS; }

// There is no range check, so the colour must be one of the enumerators.
const GruntKind& GruntKinds::Of(GruntColour colour) { return KINDS[static_cast<size_t>(colour)]; }

} // namespace Quillfen::Content
