// Polygons drawn onto the equirectangular grid with antialiased edges.
#include "steps/polygon_raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Sample lines per pixel row, at (line + 0.5) / 16 of its height; the summed spans are divided by
// the same number, so one line fully across a pixel adds 1/16.
constexpr int linesPerRow = 16;

// A non-horizontal edge in pixel units, y downwards.
struct Edge {
    // An edge counts for sample lines from top up to but not including bottom, so a vertex shared
    // by two edges running the same way down is crossed once.
    double top;    // smaller y
    double bottom; // larger y
    double xAtTop;
    double slope;  // dx / dy
    int winding;   // +1 running down the map, -1 running up
};

struct Crossing {
    double x;
    int winding;
};

// The ring's longitudes made continuous across the date line; a ring round a pole is closed along it.
std::vector<LonLat> unwrapped(const std::vector<LonLat>& ring)
{
    std::vector<LonLat> points;
    points.reserve(ring.size() + 2);
    double shift = 0.0;
    double latitudeSum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0) {
            const double step = ring[i].longitude - ring[i - 1].longitude;
            // A step of more than half a turn is taken as a date line crossing: from 179 to -179
            // the step is -358, shift grows by 360 and the point becomes 181.
            shift -= step > 180.0 ? 360.0 : step < -180.0 ? -360.0 : 0.0;
        }
        points.push_back({ring[i].longitude + shift, ring[i].latitude});
        latitudeSum += ring[i].latitude;
    }
    // A ring that repeats its first point ends where it began, unless it went round a pole; then
    // its ends lie 360 degrees apart.
    if (std::abs(points.back().longitude - points.front().longitude) > 180.0) {
        const double pole = latitudeSum < 0.0 ? -90.0 : 90.0;
        // The detour runs to the pole, along it and back to the start. The stretch along the pole
        // is horizontal, so addEdges drops it.
        points.push_back({points.back().longitude, pole});
        points.push_back({points.front().longitude, pole});
        points.push_back(points.front());
    }
    return points;
}

// No edge joins the last point to the first, so a ring has to repeat its first point to be closed.
void addEdges(const std::vector<LonLat>& ring, int width, int height, std::vector<Edge>& edges)
{
    const std::vector<LonLat> points = unwrapped(ring);
    double west = points.front().longitude;
    double east = west;
    for (const LonLat& point : points) {
        west = std::min(west, point.longitude);
        east = std::max(east, point.longitude);
    }
    // Every copy of the ring, a turn apart, that reaches into the map.
    const int firstTurn = static_cast<int>(std::ceil((-180.0 - east) / 360.0));
    // A ring from 170 to 190 gets turns -1 and 0, drawn at -190 to -170 and at 170 to 190; addSpan
    // clips what leaves the map.
    const int lastTurn = static_cast<int>(std::floor((180.0 - west) / 360.0));
    for (int turn = firstTurn; turn <= lastTurn; ++turn) {
        const auto toPixel = [&](const LonLat& p) {
            return std::pair<double, double>((p.longitude + 360.0 * turn + 180.0) / 360.0 * width, (90.0 - p.latitude) / 180.0 * height);
        };
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const auto [xa, ya] = toPixel(points[i]);
            const auto [xb, yb] = toPixel(points[i + 1]);
            // A horizontal edge bounds no span on a sample line, and its slope would divide by
            // zero.
            if (ya == yb) {
                continue;
            }
            const double slope = (xb - xa) / (yb - ya);
            edges.push_back(ya < yb ? Edge{ya, yb, xa, slope, 1} : Edge{yb, ya, xb, slope, -1});
        }
    }
}

// Adds the span [x0, x1), clipped to the row, to a row's partial and whole-pixel coverage.
void addSpan(double x0, double x1, std::vector<float>& partial, std::vector<float>& whole)
{
    // The pixels at a span's ends go to partial; those between are marked in whole only by a +1
    // and a -1, summed later. The span 2.25 to 5.5 adds 0.75 to partial[2], 1 to whole[3], -1 to
    // whole[5] and 0.5 to partial[5].
    const int width = static_cast<int>(partial.size());
    x0 = std::clamp(x0, 0.0, static_cast<double>(width));
    x1 = std::clamp(x1, 0.0, static_cast<double>(width));
    if (x1 <= x0) {
        return;
    }
    const int first = static_cast<int>(x0);
    const int last = static_cast<int>(x1);
    if (first == last) {
        partial[static_cast<std::size_t>(first)] += static_cast<float>(x1 - x0);
        return;
    }
    partial[static_cast<std::size_t>(first)] += static_cast<float>(first + 1 - x0);
    whole[static_cast<std::size_t>(first + 1)] += 1.0f;
    whole[static_cast<std::size_t>(last)] -= 1.0f;
    // A span reaching the right border has last == width: whole has an extra entry for that,
    // partial has none.
    if (last < width) {
        partial[static_cast<std::size_t>(last)] += static_cast<float>(x1 - last);
    }
}

} // namespace

Raster polygonCoverage(const std::vector<ShapePolygon>& polygons, int width, int height)
{
    std::vector<Edge> edges;
    for (const ShapePolygon& polygon : polygons) {
        for (const std::vector<LonLat>& ring : polygon.rings) {
            addEdges(ring, width, height, edges);
        }
    }
    // Sorted by top, the edges can be taken up by one index that only moves forward; the list must
    // not change afterwards, as active points into it.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });

    Raster coverage(width, height, 1);
    std::vector<float> partial(static_cast<std::size_t>(width));
    std::vector<float> whole(static_cast<std::size_t>(width) + 1);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    for (int y = 0; y < height; ++y) {
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(whole.begin(), whole.end(), 0.0f);
        for (int line = 0; line < linesPerRow; ++line) {
            const double lineY = y + (line + 0.5) / linesPerRow;
            while (next < edges.size() && edges[next].top <= lineY) {
                active.push_back(&edges[next++]);
            }
            // Done after the new edges are added, so an edge lying wholly between two sample lines
            // is dropped before it can give a crossing.
            active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->bottom <= lineY; }), active.end());
            crossings.clear();
            for (const Edge* e : active) {
                crossings.push_back({e->xAtTop + (lineY - e->top) * e->slope, e->winding});
            }
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                // Overlapping rings that run the same way reach 2 and still fill once; a hole
                // running the other way brings the sum back to 0.
                if (winding != 0) {
                    addSpan(crossings[i].x, crossings[i + 1].x, partial, whole);
                }
            }
        }
        float running = 0.0f;
        for (int x = 0; x < width; ++x) {
            // The running sum turns the marks into the number of lines that cover pixel x whole.
            running += whole[static_cast<std::size_t>(x)];
            coverage.at(x, y) = std::clamp((running + partial[static_cast<std::size_t>(x)]) / linesPerRow, 0.0f, 1.0f);
        }
    }
    return coverage;
}
