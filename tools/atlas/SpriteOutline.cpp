#include "tools/atlas/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace salon::atlas {

namespace {

// Texel units, y down, x + y * i orientation kept positive (a left turn at every corner).
struct Point {
    double x = 0, y = 0;
};
Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double s) {
    return {a.x * s, a.y * s};
}
double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

using Polygon = std::vector<Point>;

// The least turn (cross product of a corner's sides, in 0..1 units) the written outline makes at
// a corner: clear of what reading its corners as floats can change.
constexpr double kClearTurn = 1e-6;

double Area(const Polygon& poly) {
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return 0.5 * twice;
}

// Andrew's monotone chain; collinear points are dropped.
Polygon Hull(Polygon points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (points.size() < 3) return points;
    Polygon hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);  // the last point is the first again
    return hull;
}

// The part of a convex polygon where a x + b y <= c.
Polygon Clip(const Polygon& poly, double a, double b, double c) {
    Polygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point p = poly[i], q = poly[(i + 1) % poly.size()];
        const double fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
        if (fp <= 0) out.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) out.push_back(p + (q - p) * (fp / (fp - fq)));
    }
    // Clipping leaves a corner twice where the line runs through it.
    Polygon unique;
    for (const Point& p : out) {
        const Point& last = unique.empty() ? out.back() : unique.back();
        if (std::fabs(p.x - last.x) > 1e-9 || std::fabs(p.y - last.y) > 1e-9) unique.push_back(p);
    }
    return unique;
}

Polygon ClipToRectangle(Polygon poly, double w, double h) {
    poly = Clip(poly, -1, 0, 0);
    poly = Clip(poly, 1, 0, w);
    poly = Clip(poly, 0, -1, 0);
    return Clip(poly, 0, 1, h);
}

// The smallest octagon with upright and diagonal sides around the polygon: it always has at most
// eight corners and lies within the polygon's bounding box.
Polygon Octagon(const Polygon& poly) {
    double x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
    double s0 = x0 + y0, s1 = s0, d0 = x0 - y0, d1 = d0;
    for (const Point& p : poly) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        s0 = std::min(s0, p.x + p.y), s1 = std::max(s1, p.x + p.y);
        d0 = std::min(d0, p.x - p.y), d1 = std::max(d1, p.x - p.y);
    }
    Polygon box = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    box = Clip(box, -1, -1, -s0);
    box = Clip(box, 1, 1, s1);
    box = Clip(box, -1, 1, -d0);
    return Clip(box, 1, -1, d1);
}

// Removes corners from a convex polygon until it has `most`, each time the side whose two
// neighbours, extended to meet, add the least area, where they meet inside the w x h rectangle.
// Empty if that cannot be done.
Polygon Reduce(Polygon poly, size_t most, double w, double h) {
    while (poly.size() > most) {
        const size_t n = poly.size();
        size_t best = n;
        double bestArea = 0;
        Point bestCorner;
        for (size_t i = 0; i < n; ++i) {
            const Point a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n],
                        d = poly[(i + 2) % n];
            const Point before = b - a, after = d - c;
            const double turn = Cross(before, after);
            if (turn <= 1e-12) continue;  // the neighbours never meet beyond this side
            const Point corner = b + before * (Cross(c - b, after) / turn);
            constexpr double kSlack = 1e-9;
            if (corner.x < -kSlack || corner.y < -kSlack || corner.x > w + kSlack ||
                corner.y > h + kSlack)
                continue;
            const double added = 0.5 * std::fabs(Cross(c - b, corner - b));
            if (best == n || added < bestArea) best = i, bestArea = added, bestCorner = corner;
        }
        if (best == n) return {};
        poly[best] = bestCorner;
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
    }
    return poly;
}

}  // namespace

SpriteOutline OutlineOf(const uint8_t* rgba, int width, int height, int pitch) {
    SpriteOutline outline;
    // Each row's first and last texel that can show, grown by a texel on every side: the corners
    // of the squares around them hold every grown texel of the row.
    Polygon corners;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        const double left = first - 1, right = last + 2, top = y - 1, bottom = y + 2;
        corners.insert(corners.end(), {{left, top}, {right, top}, {left, bottom}, {right, bottom}});
    }
    if (corners.empty()) {
        outline.blank = true;
        return outline;
    }
    const double w = width, h = height;
    const Polygon hull = ClipToRectangle(Hull(std::move(corners)), w, h);
    Polygon best = Octagon(hull);
    const Polygon reduced = Reduce(hull, Sprite::kMaxOutline, w, h);
    if (!reduced.empty() && Area(reduced) < Area(best)) best = reduced;
    if (Area(best) > kMostOfTheRectangle * w * h) return outline;
    Polygon grid;
    for (const Point& p : best) {
        auto step = [](double f) { return std::round(std::clamp(f, 0.0, 1.0) / kOutlineStep); };
        grid.push_back({step(p.x / w) * kOutlineStep, step(p.y / h) * kOutlineStep});
    }
    // Rounding can leave a corner that barely turns, or turns back: it goes (the polygon loses
    // far less than a texel), so that the runtime's fan never folds over itself.
    for (bool dropped = true; dropped && grid.size() >= 3;) {
        dropped = false;
        for (size_t i = 0; i < grid.size() && grid.size() >= 3; ++i) {
            const size_t n = grid.size();
            const Point a = grid[(i + n - 1) % n], b = grid[i], c = grid[(i + 1) % n];
            if (Cross(b - a, c - b) > kClearTurn) continue;
            grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    if (grid.size() < 3) return outline;
    for (const Point& p : grid) outline.points.push_back({p.x, p.y});
    return outline;
}

}  // namespace salon::atlas
