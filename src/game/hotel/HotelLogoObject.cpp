/*
 * Keeps a list of the hotel signs that have started and switches their stars on and off, for one
 * sign or for the whole list.
 */
#include "game/hotel/HotelLogoObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"

namespace ink {

INK_REGISTER(HotelLogoObject);

namespace {

std::vector<Ref<HotelLogoObject>>& Registered() {
    static std::vector<Ref<HotelLogoObject>> logos;
    // Signs that no longer exist are dropped at each access, so callers get a current list.
    RemoveDead(logos);
    return logos;
}

}  // namespace

void HotelLogoObject::Describe(Fields& fields) {
    fields("stars", stars);
}

void HotelLogoObject::OnStart() {
    Registered().emplace_back(this);
}

void HotelLogoObject::OnDestroy() {
    std::erase_if(Registered(), [this](const Ref<HotelLogoObject>& logo) { return logo.get() == this; });
}

const std::vector<Ref<HotelLogoObject>>& HotelLogoObject::Logos() {
    return Registered();
}

void HotelLogoObject::EnableStars(int count) {
    if (count > StarsCount()) {
        Log::Error("The hotel sign has {} stars, not {}", StarsCount(), count);
        // Asking a sign of 5 stars for 7 logs the error and shows all 5.
        count = StarsCount();
    }
    for (int i = 0; i < StarsCount(); ++i) {
        if (stars[i]) stars[i]->SetActive(i < count);
    }
}

void HotelLogoObject::UpdateStars() {
    // Loops over a copy, so the loop stays valid if the list changes meanwhile.
    for (const Ref<HotelLogoObject>& logo : std::vector<Ref<HotelLogoObject>>(Registered())) {
        if (logo) logo->EnableStars(0);
    }
}

}  // namespace ink
