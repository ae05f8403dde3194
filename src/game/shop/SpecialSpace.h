#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ink {

class HotelRoom;
class Renderer;

enum class SpecialSpaceTypes { None = 0, Reception = 1, Room = 2 };

/// The hint that marks a special space while a piece that needs it is being placed: its material breathes between
/// two alphas.
class SpecialSpaceRenderTip final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetAnim(bool on);

private:
    void SetAlpha(float alpha);

    Ref<Renderer> renderer;
    float defaultAlpha = 0;
    float maxAlpha = 0.5f;
    float duration = 0.6f;  // seconds, one way
    Tween tween;
};

/// A zone of a kind in which some furniture must stand.
class SpecialSpace : public Component {
public:
    void Describe(Fields& fields) override;

    /// The first live space of that kind; null when none lives.
    static SpecialSpace* FindSpecialSpace(SpecialSpaceTypes type);
    void SetRenderTipActive(bool on);
    SpecialSpaceTypes GetSpaceType() const { return SpaceType; }

protected:
    void OnStart() override;
    void OnDestroy() override;

    SpecialSpaceTypes SpaceType = SpecialSpaceTypes::None;
    Ref<SpecialSpaceRenderTip> specialSpaceRenderTip;
    bool tipLookedUp = false;
};

/// A hotel room's space: a piece that needs it stands there only while the room is open and counts the piece among
/// its furniture.
class RoomSpecialSpace final : public SpecialSpace {
public:
    /// The room on this space's own object, looked up on first use.
    HotelRoom* GetHotelRoom();

private:
    Ref<HotelRoom> hotelRoom;
    bool roomLookedUp = false;
};

}  // namespace ink
