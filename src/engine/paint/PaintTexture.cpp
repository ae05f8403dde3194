#include "engine/paint/PaintTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Picture.h"

namespace ink {

INK_REGISTER(PaintTexture);

namespace {

/// An interval of x, empty when lo > hi.
struct Span {
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();

    bool IsEmpty() const { return lo > hi; }
    Span Meet(Span other) const { return {std::max(lo, other.lo), std::min(hi, other.hi)}; }
    Span Join(Span other) const {
        if (other.IsEmpty()) return *this;
        if (IsEmpty()) return other;
        return {std::min(lo, other.lo), std::max(hi, other.hi)};
    }
};

constexpr float infinity = std::numeric_limits<float>::infinity();

/// Where slope * x + offset lies in [low, high].
Span Within(float slope, float offset, float low, float high) {
    if (std::fabs(slope) < 1e-9f) return offset >= low && offset <= high ? Span{-infinity, infinity} : Span{};
    const float a = (low - offset) / slope, b = (high - offset) / slope;
    return {std::min(a, b), std::max(a, b)};
}

/// Calls `paintRow(y, x0, x1)` for each row of pixels whose centres lie within `radius` of the segment from `a` to `b`,
/// with the first and last such column, inside a picture of `size`. The swept disc is convex, so each row meets it
/// in one run: the union of where the row crosses the two end discs and the band between them.
template <class Row>
void Sweep(Vec2 a, Vec2 b, float radius, IVec2 size, Row&& paintRow) {
    if (!(radius > 0) || !std::isfinite(a.x + a.y + b.x + b.y)) return;
    const float r2 = radius * radius;
    const Vec2 d = b - a;
    const float length2 = glm::dot(d, d);
    const float reach = radius * std::sqrt(length2);
    // Clamped as floats first: a point far off the picture must not overflow an int.
    const auto column = [&](float x) { return int(std::clamp(x, -1.0f, float(size.x))); };
    const auto row = [&](float y) { return int(std::clamp(y, -1.0f, float(size.y))); };
    const int top = std::max(0, row(std::floor(std::min(a.y, b.y) - radius - 0.5f)));
    const int bottom = std::min(size.y - 1, row(std::ceil(std::max(a.y, b.y) + radius - 0.5f)));
    for (int y = top; y <= bottom; ++y) {
        const float centreY = float(y) + 0.5f;
        Span run;
        for (Vec2 end : {a, b}) {
            const float dy = centreY - end.y;
            if (dy * dy <= r2) {
                const float half = std::sqrt(r2 - dy * dy);
                run = run.Join({end.x - half, end.x + half});
            }
        }
        if (length2 > 0) {
            // Along the segment: 0 <= (p - a)·d <= |d|²; across it: |(p - a) × d| <= r|d|.
            const float dy = centreY - a.y;
            const Span along = Within(d.x, -a.x * d.x + dy * d.y, 0, length2);
            const Span across = Within(d.y, -a.x * d.y - dy * d.x, -reach, reach);
            run = run.Join(along.Meet(across));
        }
        if (run.IsEmpty()) continue;
        const int x0 = std::max(0, column(std::ceil(run.lo - 0.5f)));
        const int x1 = std::min(size.x - 1, column(std::floor(run.hi - 0.5f)));
        if (x0 <= x1) paintRow(y, x0, x1);
    }
}

}  // namespace

void PaintTexture::Describe(Fields& fields) {
    const Texture* given = mask.Source();
    fields("mask", given);
    mask.SetSource(given);
}

void PaintTexture::OnCreate() {
    Adopt();
}

void PaintTexture::OnDestroy() {
    // The sprite must not go on showing a picture that is about to go.
    if (painted && SpritePicture() == painted.get()) ShowOnSprite(original.get());
}

const Texture* PaintTexture::SpritePicture() const {
    if (const auto* sprite = GetComponent<SpriteRenderer>()) return sprite->sprite.get();
    if (const auto* picture = GetComponent<Picture>()) return picture->GetTexture();
    return nullptr;
}

void PaintTexture::ShowOnSprite(const Texture* picture) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->sprite = picture;
    } else if (auto* shown = GetComponent<Picture>()) {
        shown->SetTexture(picture);
    }
}

void PaintTexture::Adopt() {
    const Texture* showing = SpritePicture();
    if (painted && showing == painted.get()) return;
    if (!showing) {
        // Nothing to paint until the sprite is given a picture.
        if (!painted) return;
        original = nullptr;
        start = {};
        painted.reset();
        canvas = nullptr;
        activated = false;
        ++generation;
        return;
    }
    original = showing;
    start = showing->Pixels();
    painted = std::make_unique<Texture>(start);
    canvas = &painted->Edit();
    ShowOnSprite(painted.get());
    dirty = {};
    activated = false;
    ++generation;
}

const Texture* PaintTexture::Shown() {
    Adopt();
    return painted.get();
}

const Image& PaintTexture::Pixels() {
    Adopt();
    static const Image none;
    return canvas ? *canvas : none;
}

const Image& PaintTexture::Start() {
    Adopt();
    return start;
}

std::unique_ptr<Texture> PaintTexture::CopyTexture() {
    return std::make_unique<Texture>(Pixels());
}

bool PaintTexture::Paint(Vec2 from, Vec2 to, float radius, Pixel color) {
    Adopt();
    if (!canvas || canvas->IsEmpty()) return false;
    const IVec2 size = canvas->Size();
    mask.Fit(size);
    Pixel* pixels = canvas->Pixels().data();
    changes.clear();
    bool landed = false;
    PixelRect touched;
    Sweep(from, to, radius, size, [&](int y, int x0, int x1) {
        const uint32_t rowStart = uint32_t(y) * uint32_t(size.x);
        int first = x1 + 1, last = x0 - 1;
        for (int x = x0; x <= x1; ++x) {
            const uint32_t index = rowStart + uint32_t(x);
            if (!mask.Allows(index)) continue;
            landed = true;
            Pixel& pixel = pixels[index];
            if (pixel == color) continue;
            changes.push_back({index, pixel});
            pixel = color;
            first = std::min(first, x);
            last = x;
        }
        if (first <= last) touched = touched.Union({{first, y}, {last + 1, y + 1}});
    });
    if (!landed) return false;
    activated = true;
    if (changes.empty()) return true;
    dirty = dirty.Union(touched);
    const auto listeners = object().GetComponents<PaintListener>();
    for (PaintListener* listener : listeners) listener->Follow(*this, changes);
    for (PaintListener* listener : listeners) listener->Settle(*this);
    return true;
}

void PaintTexture::Reset() {
    Adopt();
    if (!canvas) return;
    *canvas = start;
    painted->Edit();
    dirty = {};
    activated = false;
    ++generation;
}

void PaintTexture::LateUpdate() {
    // Once a frame, after the brush has had its turn: the renderer sends this part of the picture alone.
    if (painted && !dirty.IsEmpty()) painted->Edit(dirty);
    dirty = {};
}

}  // namespace ink
