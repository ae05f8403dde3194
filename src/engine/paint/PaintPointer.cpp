/*
 * Turns a point of the screen and a held state into brush strokes or preview hits on the enabled
 * paintable pictures. Update lets at most one finger act each frame: it places it with GetFinger,
 * passes it to UpdateFinger and releases the other. Strokes are remembered in screen pixels and
 * mapped onto each picture only when it is stamped.
 */
#include "engine/paint/PaintPointer.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/paint/DecalBrush.h"
#include "engine/paint/PaintTexture.h"
#include "engine/paint/PaintableSprite.h"
#include "engine/render/Camera.h"

namespace ink {

INK_REGISTER(PaintPointer);

void PaintPointer::Describe(Fields& fields) {
    fields("keys", keys)("preview", preview)("previewFinger", previewFinger)("paintFinger", paintFinger);
    fields("brush", brush)("camera", camera);
    for (const std::string& key : keys) {
        if (!Input::IsControl(key)) fields.Fail("keys: \"" + key + "\" names no control");
    }
    // With equal numbers Update would release the painting finger right after each stamp, losing
    // lastPainted and breaking a stroke into separate dabs.
    if (previewFinger == paintFinger) fields.Fail("previewFinger and paintFinger must differ");
}

// The returned reference points into the vector, so it holds only until a finger is added or
// released.
PaintFinger& PaintPointer::GetFinger(int index, Vec2 screenPosition, float pressure) {
    PaintFinger* finger = nullptr;
    for (PaintFinger& existing : fingers) {
        if (existing.index == index) finger = &existing;
    }
    if (!finger) finger = &fingers.emplace_back(PaintFinger{.index = index});
    finger->screenPosition = screenPosition;
    finger->pressure = pressure;
    return *finger;
}

void PaintPointer::ReleaseFinger(int index) {
    std::erase_if(fingers, [index](const PaintFinger& finger) { return finger.index == index; });
    // Releasing a finger that did not find the hits leaves them alone.
    if (index == previewedBy) previewHits.clear();
}

const Camera* PaintPointer::ViewCamera() const {
    return camera ? camera.get() : Camera::Main();
}

std::vector<PaintHit> PaintPointer::HitsAt(Vec2 screenPosition) const {
    std::vector<PaintHit> hits;
    const Camera* view = ViewCamera();
    for (const Ref<PaintableSprite>& sprite : PaintableSprite::AllEnabled()) {
        if (const auto pixel = sprite->PixelUnder(screenPosition, view)) hits.push_back({sprite, *pixel});
    }
    return hits;
}

void PaintPointer::UpdateFinger(PaintFinger& finger, bool down, bool up) {
    if (!down) {
        finger.lastPainted.reset();
        if (!up) {
            previewHits = HitsAt(finger.screenPosition);
            previewedBy = finger.index;
        }
        return;
    }
    if (finger.index == previewedBy) previewHits.clear();
    if (brush) {
        const Camera* view = ViewCamera();
        // A copy: painting may raise events whose handlers switch pictures on and off.
        const std::vector<Ref<PaintableSprite>> targets = PaintableSprite::AllEnabled();
        for (const Ref<PaintableSprite>& sprite : targets) {
            // A handler run by an earlier stamp in this loop may have destroyed or disabled a
            // sprite in the copy.
            if (!sprite || !sprite->IsActiveAndEnabled()) continue;
            PaintTexture* texture = sprite->Texture();
            // PixelAt rather than PixelUnder: a point beyond the picture still counts, so a stroke
            // that crosses the border is painted right up to it.
            const auto to = sprite->PixelAt(finger.screenPosition, view);
            if (!texture || !to) continue;
            // The last point is mapped with the sprite's present pose; if that gives nothing, the
            // sweep shrinks to a single stamp at the current point.
            const auto from = finger.lastPainted ? sprite->PixelAt(*finger.lastPainted, view) : to;
            brush->Stamp(*texture, from.value_or(*to), *to);
        }
    }
    if (up) {
        finger.lastPainted.reset();
    } else {
        finger.lastPainted = finger.screenPosition;
    }
}

bool PaintPointer::IsKeyHeld() const {
    const Input& input = Service<Input>();
    for (const std::string& key : keys) {
        if (Input::IsControl(key) && input.ReadControl(key).x >= 0.5f) return true;
    }
    for (const PointerState& pointer : Service<Pointers>().All()) {
        if (pointer.down) return true;
    }
    return false;
}

Vec2 PaintPointer::ScreenPosition() const {
    const auto pointers = Service<Pointers>().All();
    if (!pointers.empty()) return pointers.front().position;
    return Service<Input>().MousePosition();
}

void PaintPointer::Update() {
    const bool held = IsPainting();
    const Vec2 at = ScreenPosition();
    // heldBefore adds one closing frame: with a key held in frames 1 and 2 and let go in 3, all
    // three paint, and only 3 has `up`.
    if (held || heldBefore) {
        UpdateFinger(GetFinger(paintFinger, at), true, !held);
        ReleaseFinger(previewFinger);
    } else if (preview) {
        UpdateFinger(GetFinger(previewFinger, at), false, false);
        ReleaseFinger(paintFinger);
    } else {
        ReleaseFinger(paintFinger);
        ReleaseFinger(previewFinger);
    }
    heldBefore = held;
}

void PaintPointer::OnDisable() {
    fingers.clear();
    previewHits.clear();
    // Left set, it would make the first frame after enabling again paint a closing stamp with no
    // key held.
    heldBefore = false;
}

}  // namespace ink
