#include "playtest/PaintPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ink::playtest {

namespace {

constexpr float unreached = 1e20f;

/// The lower envelope of parabolas: the squared distance in one dimension from each of `n` samples to the nearest
/// sample where `f` is 0, `f` being 0 or unreached (Felzenszwalb and Huttenlocher).
void SquaredDistance1D(const std::vector<float>& f, std::vector<float>& d, int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<float> z(static_cast<size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = 0;
        for (;;) {
            const int p = v[size_t(k)];
            s = ((f[size_t(q)] + float(q * q)) - (f[size_t(p)] + float(p * p))) / float(2 * q - 2 * p);
            if (s > z[size_t(k)]) break;
            --k;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const int p = v[size_t(k)];
        d[size_t(q)] = float((q - p) * (q - p)) + f[size_t(p)];
    }
}

/// The squared distance from each pixel's centre to the centre of the nearest pixel of the set.
std::vector<float> SquaredDistanceTo(const std::vector<bool>& set, IVec2 size) {
    const int w = size.x, h = size.y;
    std::vector<float> grid(set.size());
    for (size_t i = 0; i < set.size(); ++i) grid[i] = set[i] ? 0 : unreached;
    std::vector<float> line(size_t(std::max(w, h))), out(line.size());
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) line[size_t(y)] = grid[size_t(y * w + x)];
        SquaredDistance1D(line, out, h);
        for (int y = 0; y < h; ++y) grid[size_t(y * w + x)] = out[size_t(y)];
    }
    for (int y = 0; y < h; ++y) {
        std::copy_n(grid.begin() + y * w, w, line.begin());
        SquaredDistance1D(line, out, w);
        std::copy_n(out.begin(), w, grid.begin() + y * w);
    }
    return grid;
}

/// The squared distance from a point to the segment from a to b.
float SquaredDistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > 0 ? std::clamp(glm::dot(point - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    const Vec2 nearest = a + ab * t;
    return glm::dot(point - nearest, point - nearest);
}

/// The canvas as the brush leaves it: the colour region whose colour each pixel carries, and the touched pixels.
class Canvas {
public:
    explicit Canvas(const PaintDesign& design)
        : design(design), colour(design.outside.size(), -1), touched(design.outside.size(), false) {}

    /// Calls `pixel(index)` for each pixel that the stamp swept from a to b reaches.
    template <class Pixel>
    void Sweep(Vec2 a, Vec2 b, float radius, Pixel pixel) const {
        const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - radius)));
        const int x1 = std::min(design.size.x - 1, int(std::ceil(std::max(a.x, b.x) + radius)));
        const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - radius)));
        const int y1 = std::min(design.size.y - 1, int(std::ceil(std::max(a.y, b.y) + radius)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
                if (SquaredDistanceToSegment(centre, a, b) <= radius * radius) pixel(size_t(y * design.size.x + x));
            }
        }
    }

    void Paint(Vec2 a, Vec2 b, float radius, int region) {
        Sweep(a, b, radius, [&](size_t i) {
            touched[i] = true;
            colour[i] = region;
        });
    }

    /// The pixels of the region that the sweep would bring to its colour.
    int Gain(Vec2 a, Vec2 b, float radius, int region) const {
        int gain = 0;
        const std::vector<bool>& mask = design.regions[size_t(region)];
        Sweep(a, b, radius, [&](size_t i) { gain += mask[i] && colour[i] != region; });
        return gain;
    }

    PaintOutcome Outcome() const {
        PaintOutcome outcome;
        for (size_t region = 0; region < design.regions.size(); ++region) {
            size_t inside = 0, right = 0;
            for (size_t i = 0; i < colour.size(); ++i) {
                if (!design.regions[region][i]) continue;
                ++inside;
                right += colour[i] == int(region);
            }
            outcome.regionShares.push_back(inside ? float(right) / float(inside) : 0.0f);
        }
        size_t outside = 0, hit = 0;
        for (size_t i = 0; i < touched.size(); ++i) {
            if (!design.outside[i]) continue;
            ++outside;
            hit += touched[i];
        }
        outcome.errorShare = outside ? float(hit) / float(outside) : 0.0f;
        return outcome;
    }

    const PaintDesign& design;
    std::vector<int> colour;
    std::vector<bool> touched;
};

/// How far beyond the stamp's radius the point keeps from where paint must not go, in pixels: less than a pixel, so
/// that a stamp beside a painted region still reaches the pixels along its edge, and enough for the rounding of the
/// point's place on the screen.
constexpr float clearance = 0.5f;
/// A connection between two lines longer than this, in pixels, is not worth painting: the brush is lifted.
constexpr float longestConnection = 160;

/// Lines of one needle over what is left of one region, across the canvas's rows or down its columns, added to the
/// plan and painted on the canvas. A centre of the stamp is fit when the stamp keeps clear of the unsafe pixels and
/// reaches a pixel of the region still to be painted; the lines run through fit centres only, `spacing` radii apart,
/// the first on the first row (or column) that has any.
void FillLines(Canvas& canvas, const std::vector<float>& unsafeDistance, int region, int needle, float radius,
               float spacing, bool columns, std::vector<PaintStroke>& strokes) {
    const PaintDesign& design = canvas.design;
    const int w = design.size.x;
    // Along a line u runs, and v counts the lines.
    const int length = columns ? design.size.y : design.size.x;
    const int lines = columns ? design.size.x : design.size.y;
    const auto index = [&](int u, int v) { return size_t(columns ? u * w + v : v * w + u); };
    const auto pixel = [&](float u, float v) { return columns ? Vec2{v, u} : Vec2{u, v}; };

    std::vector<bool> need(design.outside.size());
    for (size_t i = 0; i < need.size(); ++i) need[i] = design.regions[size_t(region)][i] && canvas.colour[i] != region;
    if (std::find(need.begin(), need.end(), true) == need.end()) return;
    const std::vector<float> needDistance = SquaredDistanceTo(need, design.size);
    const float keep = (radius + clearance) * (radius + clearance);
    const auto safe = [&](Vec2 at) {
        const int x = int(at.x), y = int(at.y);
        return x >= 0 && y >= 0 && x < design.size.x && y < design.size.y && unsafeDistance[size_t(y * w + x)] > keep;
    };
    const auto fit = [&](int u, int v) {
        return unsafeDistance[index(u, v)] > keep && needDistance[index(u, v)] <= radius * radius;
    };
    // A stroke of a few pixels is not worth its press.
    const int leastGain = std::max(6, int(radius));
    const int step = std::max(2, int(spacing * radius));

    PaintStroke* stroke = nullptr;
    int first = 0;
    for (; first < lines; ++first) {
        bool any = false;
        for (int u = 0; u < length && !any; ++u) any = fit(u, first);
        if (any) break;
    }
    for (int v = first, line = 0; v < lines; v += step, ++line) {
        std::vector<std::pair<int, int>> runs;
        for (int u = 0; u < length;) {
            if (!fit(u, v)) {
                ++u;
                continue;
            }
            const int start = u;
            while (u < length && fit(u, v)) ++u;
            runs.emplace_back(start, u - 1);
        }
        // Back and forth, as a painter fills an area.
        if (line % 2) {
            std::reverse(runs.begin(), runs.end());
            for (auto& run : runs) std::swap(run.first, run.second);
        }
        for (const auto& [from, to] : runs) {
            const Vec2 a = pixel(float(from) + 0.5f, float(v) + 0.5f);
            const Vec2 b = pixel(float(to) + 0.5f, float(v) + 0.5f);
            if (canvas.Gain(a, b, radius, region) < leastGain) continue;
            bool joined = false;
            if (stroke && glm::distance(stroke->points.back(), a) <= longestConnection) {
                // The way over from the last run must stay as clear as the runs.
                const Vec2 last = stroke->points.back();
                const int samples = int(std::ceil(glm::distance(last, a)));
                joined = true;
                for (int sample = 0; sample <= samples && joined; ++sample)
                    joined = safe(glm::mix(last, a, samples ? float(sample) / float(samples) : 0.0f));
                if (joined) canvas.Paint(last, a, radius, region);
            }
            if (joined) {
                stroke->points.push_back(a);
            } else {
                strokes.push_back(PaintStroke{.region = region, .needle = needle, .points = {a}});
                stroke = &strokes.back();
            }
            if (b != a) stroke->points.push_back(b);
            canvas.Paint(a, b, radius, region);
        }
    }
}

}  // namespace

PaintPlan PlanPainting(const PaintDesign& design, const std::vector<float>& needles) {
    PaintPlan plan;
    Canvas canvas(design);
    std::vector<int> order(design.regions.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<size_t> areas;
    for (const std::vector<bool>& region : design.regions)
        areas.push_back(size_t(std::count(region.begin(), region.end(), true)));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return areas[size_t(a)] > areas[size_t(b)]; });
    std::vector<int> needleOrder(needles.size());
    std::iota(needleOrder.begin(), needleOrder.end(), 0);
    std::sort(needleOrder.begin(), needleOrder.end(),
              [&](int a, int b) { return needles[size_t(a)] > needles[size_t(b)]; });

    std::vector<bool> unsafe = design.outside;
    for (const int region : order) {
        const std::vector<float> unsafeDistance = SquaredDistanceTo(unsafe, design.size);
        // Each needle across, then down for the edges that its rows ran along; the finest closer, for the curves
        // of the edges between its lines.
        for (const int needle : needleOrder) {
            const float spacing = needle == needleOrder.back() ? 1.0f : 1.6f;
            for (const bool columns : {false, true}) {
                FillLines(canvas, unsafeDistance, region, needle, needles[size_t(needle)], spacing, columns,
                          plan.strokes);
            }
        }
        // Painted now: the regions after it keep their paint off it.
        const std::vector<bool>& mask = design.regions[size_t(region)];
        for (size_t i = 0; i < unsafe.size(); ++i) unsafe[i] = unsafe[i] || mask[i];
    }
    plan.expected = canvas.Outcome();
    return plan;
}

}  // namespace ink::playtest
