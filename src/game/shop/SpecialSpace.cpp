/*
 * Keeps a list of live spaces so that a kind of zone can be found without searching the scene, and
 * drives the hint that pulses on it. A space joins the list in OnStart and leaves it in OnDestroy;
 * it can't be found before it has started.
 */
#include "game/shop/SpecialSpace.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "game/hotel/HotelRoom.h"

namespace ink {

INK_REGISTER(SpecialSpaceRenderTip);
INK_REGISTER(SpecialSpace);
INK_REGISTER(RoomSpecialSpace);

namespace {

std::vector<Ref<SpecialSpace>>& Registered() {
    static std::vector<Ref<SpecialSpace>> spaces;
    // Pruning on each access is what lets FindSpecialSpace use the entries without a null check.
    RemoveDead(spaces);
    return spaces;
}

}  // namespace

void SpecialSpaceRenderTip::Describe(Fields& fields) {
    fields("renderer", renderer)("defaultAlpha", defaultAlpha)("maxAlpha", maxAlpha)("duration", duration);
}

void SpecialSpaceRenderTip::SetAlpha(float alpha) {
    if (renderer) renderer->SetAlpha(alpha);
}

void SpecialSpaceRenderTip::SetAnim(bool on) {
    tween.Kill();
    if (!renderer) return;
    if (!on) {
        // Killing the tween leaves the alpha wherever the pulse had got to, so it is put back.
        SetAlpha(defaultAlpha);
        return;
    }
    tween = TweenFade(*renderer, maxAlpha, duration).SetLoops(loopForever, LoopType::Yoyo);
}

void SpecialSpace::Describe(Fields& fields) {
    fields("SpaceType", SpaceType)("specialSpaceRenderTip", specialSpaceRenderTip);
}

void SpecialSpace::OnStart() {
    Registered().emplace_back(this);
}

void SpecialSpace::OnDestroy() {
    SetRenderTipActive(false);
    std::erase_if(Registered(), [this](const Ref<SpecialSpace>& space) { return space.get() == this; });
}

SpecialSpace* SpecialSpace::FindSpecialSpace(SpecialSpaceTypes type) {
    for (const Ref<SpecialSpace>& space : Registered()) {
        if (space->SpaceType == type) return space;
    }
    return nullptr;
}

void SpecialSpace::SetRenderTipActive(bool on) {
    if (!specialSpaceRenderTip && !tipLookedUp) {
        // The flag remembers a failed search as well, so a space without a tip searches its
        // children only once.
        tipLookedUp = true;
        specialSpaceRenderTip = GetComponentInChildren<SpecialSpaceRenderTip>(Inactive::Include);
    }
    if (specialSpaceRenderTip) specialSpaceRenderTip->SetAnim(on);
}

HotelRoom* RoomSpecialSpace::GetHotelRoom() {
    if (!roomLookedUp) {
        roomLookedUp = true;
        hotelRoom = GetComponent<HotelRoom>();
    }
    return hotelRoom;
}

}  // namespace ink
