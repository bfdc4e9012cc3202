/*
 * Gathers game time between draws, spends it on the spring grid when drawing, and turns the bent
 * points into additive line strips. Update only adds up time; Draw advances or settles the grid
 * first, then emits the column lines and the row lines, so all of them show the same state.
 */
#include "platform/render/SpringGridRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Engine {

SpringGridRenderer::SpringGridRenderer(const SpringGridSettings& grid, const SpringGridLook& look)
    : _grid(grid), _look(look) {
    // Draw steps its loops by this, so zero would never end.
    _look.lineEvery = std::max(1, _look.lineEvery);
}

void SpringGridRenderer::Update() { _undrawnTime += Time::DeltaTime(); }

void SpringGridRenderer::Draw(RenderFrame& frame, const RenderPose&) {
    if (RenderWorld::Of(World()).FramesAreSeen())
        _grid.Advance(_undrawnTime);
    else if (!_grid.IsAtRest())
        _grid.Settle();
    // Cleared on both paths, so time that passed unseen is not played back later.
    _undrawnTime = 0.0f;
    for (int column = 0; column < _grid.Columns(); column += _look.lineEvery) DrawLine(frame, column, false);
    for (int row = 0; row < _grid.Rows(); row += _look.lineEvery) DrawLine(frame, row, true);
}

StripPoint SpringGridRenderer::PointOnLine(int fixed, int along, bool alongRows) const {
    const int column = alongRows ? along : fixed, row = alongRows ? fixed : along;
    const Vector2 displacement = _grid.Displacement(column, row);
    // A displacement of 0.225 with a limit of 0.45 gives 0.5, halfway between the two colours.
    const float bend = displacement.Magnitude() / _grid.Settings().maxDisplacement;
    return {_grid.RestPosition(column, row) + displacement, 0.5f * _look.width,
            LerpColor(_look.color, _look.bentColor, std::min(1.0f, bend))};
}

void SpringGridRenderer::DrawLine(RenderFrame& frame, int fixed, bool alongRows) {
    const int count = alongRows ? _grid.Columns() : _grid.Rows();
    StripItem strip;
    // Taken before any point is added: the strip refers to its points by start and count, so they
    // must be contiguous.
    strip.firstPoint = static_cast<uint32_t>(frame.stripPoints.size());
    strip.blend = BlendMode::Additive;
    strip.sortOrder = SortOrder();
    strip.antialiased = _look.antialiased;
    const float reach = alongRows ? _grid.LargestInRow(fixed) : _grid.LargestInColumn(fixed);
    if (reach < SpringGrid::REST_DISTANCE) {
        // Straight to well within a tenth of a pixel: its two ends draw it.
        strip.pointCount = 2;
        frame.stripPoints.push_back(PointOnLine(fixed, 0, alongRows));
        frame.stripPoints.push_back(PointOnLine(fixed, count - 1, alongRows));
        frame.strips.push_back(strip);
        return;
    }
    // Each point plus one between each pair: 37 points make 73.
    strip.pointCount = static_cast<uint32_t>(2 * count - 1);
    StripPoint before = PointOnLine(fixed, 0, alongRows), from = before;
    StripPoint to = PointOnLine(fixed, std::min(1, count - 1), alongRows);
    for (int i = 0; i + 1 < count; ++i) {
        const StripPoint after = PointOnLine(fixed, std::min(i + 2, count - 1), alongRows);
        frame.stripPoints.push_back(from);
        // Halfway along the curve through the four points about the span.
        StripPoint middle = from;
        // Weights of 9 and -1 over 16 round off the bend: offsets 0, 1, 1, 0 give 18 / 16 = 1.125.
        // At the line's ends the end point stands in for the missing neighbour.
        middle.position =
            (from.position * 9.0f + to.position * 9.0f - before.position - after.position) / 16.0f;
        middle.color = LerpColor(from.color, to.color, 0.5f);
        frame.stripPoints.push_back(middle);
        before = from;
        from = to;
        to = after;
    }
    // The loop adds the start of each span, so the last point is still due.
    frame.stripPoints.push_back(from);
    frame.strips.push_back(strip);
}

} // namespace Engine
