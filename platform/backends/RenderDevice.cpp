/*
 * Decides by plain geometry whether a quad covers a pixel rectangle completely. QuadCovers shrinks
 * the rectangle to its outer pixel centres plus a margin, and QuadHoldsRect tests that against the
 * quad's four edges.
 */
#include "platform/backends/RenderDevice.h"

#include <cmath>

namespace salon {

bool QuadHoldsRect(const Vector2* corners, double x0, double y0, double x1, double y1) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return false;
    // Which way round the quad goes, from its area.
    double area = 0;
    // The sum is twice the signed area; only its sign matters, so mirrored quads pass the same
    // edge test.
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % 4];
        area += double{a.x} * b.y - double{b.x} * a.y;
    }
    if (area == 0) return false;
    const double turn = area > 0 ? 1.0 : -1.0;
    const double points[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // A convex quad holds a rectangle when every corner of it lies inside every edge.
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % 4];
        const double ex = double{b.x} - a.x, ey = double{b.y} - a.y;
        // A cross product of zero means the point lies on the edge's line, which counts as
        // outside.
        for (const auto& p : points)
            if (turn * (ex * (p[1] - a.y) - ey * (p[0] - a.x)) <= 0) return false;
    }
    return true;
}

bool RenderDevice::QuadCovers(TextureId texture, const Vector2* corners, int x, int y, int width,
                              int height) const {
    (void)texture;
    if (width <= 0 || height <= 0) return false;
    constexpr double kSnap = 1.0 / 16;
    // For x 10 and width 4 the tested span is 10.4375 to 13.5625.
    return QuadHoldsRect(corners, x + 0.5 - kSnap, y + 0.5 - kSnap, x + width - 0.5 + kSnap,
                         y + height - 0.5 + kSnap);
}

}  // namespace salon
