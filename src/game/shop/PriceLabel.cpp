/*
 * Shows the selling price of a shelf's product on a card and turns a tap on it into the opening of
 * the price editor. Init ties the label to its shelf and enters it in the shared Instances list,
 * which OnDestroy leaves again.
 */
#include "game/shop/PriceLabel.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/text/Numbers.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameManager.h"
#include "game/shop/Shelf.h"

namespace ink {

INK_REGISTER(PriceLabel);

void PriceLabel::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields.Required("Price", Price)("collid", collid);
}

void PriceLabel::Init(Shelf& shelf) {
    currentShelf = &shelf;
    auto known = [this](const Ref<PriceLabel>& label) { return label.get() == this; };
    // A second Init may move the label to another shelf but must not list it twice.
    if (std::none_of(Instances.begin(), Instances.end(), known)) Instances.emplace_back(this);
}

std::string PriceLabel::FormatPrice(float price) {
    // Negative prices count as no price too.
    return price > 0 ? "$" + FormatNumber(price, "0.00", Culture::Current) : "-";
}

void PriceLabel::UpdatePrice(float price) {
    if (Price) Price->SetText(FormatPrice(price));
}

void PriceLabel::SetColliderEnabled(bool on) {
    if (collid) collid->SetEnabled(on);
}

void PriceLabel::OnInteractionAction(InteractionSystem& /*sourceContext*/) {
    if (OverridenOnInteractionAction) {
        OverridenOnInteractionAction();
    } else if (currentShelf && currentShelf->CurrentProductData() && GameManager::Instance) {
        GameManager::Instance->ShowPriceChangeLabel(*currentShelf->CurrentProductData());
    }
    // Raised after either reaction, so listeners hear of the tap even when an override has
    // replaced the price editor.
    OnInteraction.Raise();
}

void PriceLabel::OnDestroy() {
    // Entries whose label is already gone are swept out along with this one.
    std::erase_if(Instances, [this](const Ref<PriceLabel>& label) { return !label || label.get() == this; });
}

}  // namespace ink
