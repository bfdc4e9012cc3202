#pragma once

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpringGrid.h"

namespace Engine {

struct SpringGridLook {
    // A line runs along every this many columns and rows of points, the border's included.
    int lineEvery = 2;
    float width = 0.03f;
    Color color;     // where the grid is at rest
    Color bentColor; // where a point is as far from home as it may go
    bool antialiased = true;
};

// Draws a spring grid as its lines through the bent points, in world space: a
// strip a line, each with a smooth curve through its points (one more point
// between each two), coloured by how far each point is from home. The grid is
// advanced by the scaled time gone since it was last drawn, so a world that is
// never drawn never runs it; nor does one whose frames nobody sees (headless),
// whose grid stays at rest.
class SpringGridRenderer : public Renderer {
public:
    SpringGridRenderer(const SpringGridSettings& grid, const SpringGridLook& look);

    SpringGrid& Grid() { return _grid; }
    const SpringGrid& Grid() const { return _grid; }
    const SpringGridLook& Look() const { return _look; }

    void Draw(RenderFrame& frame, const RenderPose& pose) override;

protected:
    void Update() override;

private:
    void DrawLine(RenderFrame& frame, int fixed, bool alongRows);
    StripPoint PointOnLine(int fixed, int along, bool alongRows) const;

    SpringGrid _grid;
    SpringGridLook _look;
    float _undrawnTime = 0.0f;
};

} // namespace Engine
