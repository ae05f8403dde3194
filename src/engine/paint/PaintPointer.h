#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace ink {

class Camera;
class DecalBrush;
class PaintableSprite;

/// One finger of a paint pointer. A finger that paints remembers where it last painted, so that its next update
/// sweeps the stamp on from there and a fast stroke leaves no gaps.
struct PaintFinger {
    int index = 0;
    Vec2 screenPosition{0};  // pixels from the bottom left
    float pressure = 1;      // kept for the caller: the hard stamp does not use it
    std::optional<Vec2> lastPainted;
};

/// Where a pointer's stamp meets one paintable picture.
struct PaintHit {
    Ref<PaintableSprite> sprite;
    Vec2 pixel{0};  // picture pixels, y down
};

/// Drives the brush from the screen, as a mouse does. Fingers are numbered; a finger is placed at a point of the screen
/// and then updated: with `down` it paints every enabled paintable picture under it, each through its own mask, from
/// where it last painted to where it is; with neither flag it only previews, finding where the stamp would land; with
/// `up` its stroke ends after this update. A released finger does nothing.
///
/// While enabled it does that itself each frame: when a configured key is held, or was in the last frame, the paint
/// finger paints at ScreenPosition (with `up` once the key is let go) and the preview finger is released; otherwise the
/// preview finger previews there when `preview` is on. A class of the game may override ScreenPosition, IsPainting or
/// Update.
class PaintPointer : public Component {
public:
    void Describe(Fields& fields) override;

    /// The finger of that number, made if need be, now at that point of the screen.
    PaintFinger& GetFinger(int index, Vec2 screenPosition, float pressure = 1);
    void ReleaseFinger(int index);
    /// Paints with `down`, previews with neither flag; `up` ends the finger's stroke.
    void UpdateFinger(PaintFinger& finger, bool down, bool up);

    /// The enabled paintable pictures under a point of the screen.
    std::vector<PaintHit> HitsAt(Vec2 screenPosition) const;
    /// Where the last preview found the stamp; empty once that finger paints or is released.
    const std::vector<PaintHit>& Previewed() const { return previewHits; }

    /// A configured key is held.
    bool IsKeyHeld() const;
    /// Whether the paint finger is down this frame: by default while a configured key is held.
    virtual bool IsPainting() const { return IsKeyHeld(); }
    /// Where the pointer paints: by default the first finger on the screen, else the mouse.
    virtual Vec2 ScreenPosition() const;
    /// The camera that shows world sprites: the one set, else the main one.
    const Camera* ViewCamera() const;

    /// Control paths, such as "<Mouse>/leftButton" or "<Keyboard>/space"; a finger on the screen counts as held too.
    std::vector<std::string> keys{"<Mouse>/leftButton"};
    bool preview = true;
    int previewFinger = 1;
    int paintFinger = 0;
    Ref<DecalBrush> brush;
    Ref<Camera> camera;

protected:
    void Update() override;

private:
    void OnDisable() override;

    std::vector<PaintFinger> fingers;
    std::vector<PaintHit> previewHits;
    int previewedBy = -1;  // the finger that found them
    bool heldBefore = false;
};

}  // namespace ink
