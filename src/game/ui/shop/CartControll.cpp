/*
 * Writes the cart's box count and total, and passes the buy and clear presses on to
 * `ProductManager`, which holds the cart itself. This widget keeps no copy of the contents, so
 * `UpdateContent` has to be called with new figures for the labels to change.
 */
#include "game/ui/shop/CartControll.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/shop/ProductManager.h"

namespace ink {

INK_REGISTER(CartControll);

void CartControll::Describe(Fields& fields) {
    fields("Amount", Amount)("Price", Price);
    fields.Operation("Buy", this, &CartControll::Buy);
    fields.Operation("Clear", this, &CartControll::Clear);
}

void CartControll::UpdateContent(int boxes, float price) {
    if (Price) Price->SetText(fmt::format("<sprite=0>{:.2f}", price));
    if (Amount) Amount->SetText(std::to_string(boxes));
}

void CartControll::Buy() {
    SoundEngine* sound = SoundEngine::Instance;
    if (sound) sound->PlayUIClip(UIClipType::CLICK);
    ProductManager* products = ProductManager::Instance;
    // Affordability is asked before anything is bought: a refused cart stays as it is and the
    // screen does not change.
    if (!products || !products->CanBuyCurrentCart()) {
        if (sound) sound->PlayUIClip(UIClipType::WRONG);
        return;
    }
    products->BuyCurrentCart();
    if (GameManager::Instance) GameManager::Instance->ShowInGame();
}

void CartControll::Clear() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::CLICK);
    if (ProductManager::Instance) ProductManager::Instance->ClearCurrentCart();
}

}  // namespace ink
