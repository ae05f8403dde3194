/*
 * Measures how much of a PaintTexture has changed or carries a given colour, and raises an event
 * when the changed share enters a range. Both counters work alike: Catch recounts the whole
 * picture when its generation, the mask or the tolerance no longer fits the count, and Follow
 * otherwise adjusts the count from a list of changed pixels. Queries go through Catch first, so
 * they never answer from a stale count. Only pixels that the mask allows are counted, in the
 * share's part and whole alike.
 */
#include "engine/paint/PaintCounters.h"

#include <cmath>
#include <cstdlib>

#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

INK_REGISTER(ChangeCounter);
INK_REGISTER(ColorMarker);
INK_REGISTER(ColorCounter);
INK_REGISTER(ChangeCounterEvent);

namespace {

float Share(size_t part, size_t whole) {
    // An empty whole, such as a mask that allows nothing, gives 0 instead of a division by zero.
    return whole ? float(double(part) / double(whole)) : 0.0f;
}

}  // namespace

// ---- ChangeCounter

void ChangeCounter::Describe(Fields& fields) {
    const Texture* given = mask.Source();
    fields("mask", given);
    mask.SetSource(given);
}

bool ChangeCounter::Catch() {
    PaintTexture* texture = GetComponent<PaintTexture>();
    if (!texture) return false;
    const Image& now = texture->Pixels();
    // The cheap way out: same generation and a mask that still fits mean that the running count
    // holds.
    if (generation == texture->Generation() && !mask.IsStale(now.Size())) return true;
    generation = texture->Generation();
    mask.Fit(now.Size());
    const Image& start = texture->Start();
    const auto pixels = now.Pixels();
    const auto before = start.Pixels();
    changed = 0;
    for (size_t i = 0; i < pixels.size(); ++i) changed += mask.Allows(i) && pixels[i] != before[i];
    return true;
}

// Takes the changes after they were painted: `before` comes from the list, the present value from
// the picture. An index must therefore occur only once in a list, or its change would be counted
// twice.
void ChangeCounter::Follow(const PaintTexture& texture, std::span<const PaintChange> changes) {
    if (generation != texture.Generation() || mask.IsStale(GetComponent<PaintTexture>()->Size())) {
        Catch();  // counts what is there now, the stamp included
        return;
    }
    PaintTexture& self = *GetComponent<PaintTexture>();
    const Pixel* start = self.Start().Pixels().data();
    const Pixel* now = self.Pixels().Pixels().data();
    for (const PaintChange& change : changes) {
        if (!mask.Allows(change.index)) continue;
        const bool was = change.before != start[change.index];
        const bool is = now[change.index] != start[change.index];
        // Start white, white to black adds 1, black to red adds 0, and back to white takes 1 away.
        // The last wraps around as size_t, and the sum wraps back: 5 becomes 4.
        changed += size_t(is) - size_t(was);
    }
}

float ChangeCounter::Ratio() {
    return Catch() ? Share(changed, mask.Count()) : 0.0f;
}

size_t ChangeCounter::Counted() {
    return Catch() ? mask.Count() : 0;
}

size_t ChangeCounter::Changed() {
    return Catch() ? changed : 0;
}

// ---- ColorMarker

void ColorMarker::Describe(Fields& fields) {
    fields("color", color);
}

// ---- ColorCounter

void ColorCounter::Describe(Fields& fields) {
    const Texture* given = mask.Source();
    fields("mask", given)("tolerance", tolerance);
    mask.SetSource(given);
    if (!(tolerance >= 0 && tolerance <= 1)) fields.Fail("tolerance must be 0 to 1");
}

bool ColorCounter::Matches(Pixel pixel, Pixel color) const {
    // Uses the tolerance of the last full count, so that adjustments match what was counted. A
    // tolerance of 0.02 gives 5.1, so each channel, alpha included, may differ by up to 5.
    const int most = int(std::lround(countedTolerance * 255));
    return std::abs(pixel.r - color.r) <= most && std::abs(pixel.g - color.g) <= most &&
           std::abs(pixel.b - color.b) <= most && std::abs(pixel.a - color.a) <= most;
}

void ColorCounter::CountAll(Tally& tally) {
    const auto pixels = GetComponent<PaintTexture>()->Pixels().Pixels();
    tally.count = 0;
    for (size_t i = 0; i < pixels.size(); ++i) tally.count += mask.Allows(i) && Matches(pixels[i], tally.color);
}

bool ColorCounter::Catch() {
    PaintTexture* texture = GetComponent<PaintTexture>();
    if (!texture) return false;
    const IVec2 size = texture->Size();
    if (generation == texture->Generation() && !mask.IsStale(size) && countedTolerance == tolerance) return true;
    // Generation, tolerance and mask are brought up to date before any counting, since CountAll
    // and Matches read them.
    generation = texture->Generation();
    countedTolerance = tolerance;
    mask.Fit(size);
    // Marker colours get their tallies here, so that Follow keeps them current before anyone asks
    // for them.
    for (const ColorMarker* marker : object().GetComponents<ColorMarker>()) TallyOf(Pixel::From(marker->color));
    for (Tally& tally : tallies) CountAll(tally);
    return true;
}

ColorCounter::Tally& ColorCounter::TallyOf(Pixel color) {
    for (Tally& tally : tallies) {
        if (tally.color == color) return tally;
    }
    Tally& added = tallies.emplace_back(Tally{color, 0});
    // A colour first asked for after the picture was counted needs a full count of its own; from
    // then on Follow maintains it.
    if (generation) CountAll(added);
    return added;
}

void ColorCounter::Follow(const PaintTexture& texture, std::span<const PaintChange> changes) {
    PaintTexture& self = *GetComponent<PaintTexture>();
    // A changed tolerance alters which pixels match, so it calls for a full recount too.
    if (generation != texture.Generation() || mask.IsStale(self.Size()) || countedTolerance != tolerance) {
        Catch();
        return;
    }
    const Pixel* now = self.Pixels().Pixels().data();
    for (Tally& tally : tallies) {
        for (const PaintChange& change : changes) {
            if (!mask.Allows(change.index)) continue;
            // Adds 1 for a pixel that now matches and did not before, takes 1 for the reverse. As
            // above, the unsigned wrap cancels out.
            tally.count +=
                size_t(Matches(now[change.index], tally.color)) - size_t(Matches(change.before, tally.color));
        }
    }
}

float ColorCounter::Ratio(Color color) {
    if (!Catch()) return 0;
    return Share(TallyOf(Pixel::From(color)).count, mask.Count());
}

// ---- ChangeCounterEvent

void ChangeCounterEvent::Describe(Fields& fields) {
    fields("minRatio", minRatio)("maxRatio", maxRatio)("onInsideRange", onInsideRange);
    // Equal bounds are accepted, NaN is not.
    if (!(minRatio <= maxRatio)) fields.Fail("minRatio must not be above maxRatio");
}

void ChangeCounterEvent::Settle(const PaintTexture& texture) {
    ChangeCounter* counter = GetComponent<ChangeCounter>();
    if (!counter) return;
    if (generation != texture.Generation()) {
        // A picture starts unchanged.
        generation = texture.Generation();
        // A range that contains 0 therefore counts as entered already and raises nothing for a
        // fresh picture.
        inside = Inside(0);
    }
    const bool now = Inside(counter->Ratio());
    const bool entered = now && !inside;
    // Stored before the event is raised, so a listener that leads back here finds the new state
    // and does not raise it again.
    inside = now;
    if (entered) onInsideRange.Raise();
}

}  // namespace ink
