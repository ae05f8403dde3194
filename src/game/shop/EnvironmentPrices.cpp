// The scene services' register of shelf price labels by product, kept apart from the rest of the services because
// only the shelves and the price editor use it.
#include <algorithm>

#include "game/shop/Environment.h"
#include "game/shop/PriceLabel.h"

namespace ink {

// Lists are keyed by the product's address, so all calls must pass the same ProductData object.
// Labels that no longer exist are dropped first, and adding a known label again changes nothing.
void Environment::AddPriceLabel(const ProductData& product, PriceLabel& label) {
    std::vector<Ref<PriceLabel>>& labels = priceLabels[&product];
    std::erase_if(labels, [](const Ref<PriceLabel>& known) { return !known; });
    if (std::none_of(labels.begin(), labels.end(), [&](const Ref<PriceLabel>& known) { return known.get() == &label; }))
        labels.emplace_back(&label);
}

void Environment::RemovePriceLabel(const ProductData& product, PriceLabel& label) {
    const auto found = priceLabels.find(&product);
    if (found == priceLabels.end()) return;
    std::erase_if(found->second, [&](const Ref<PriceLabel>& known) { return !known || known.get() == &label; });
    // Erasing the emptied entry lets GetPriceLabels answer null for a product without labels.
    if (found->second.empty()) priceLabels.erase(found);
}

void Environment::UpdatePrices(const ProductData& product, float price) {
    const auto found = priceLabels.find(&product);
    if (found == priceLabels.end()) return;
    // Labels may have been destroyed without being removed, so each Ref is tested before use.
    for (const Ref<PriceLabel>& label : found->second) {
        if (label) label->UpdatePrice(price);
    }
}

void Environment::TurnPriceColliders(bool on) {
    for (auto& [product, labels] : priceLabels) {
        for (const Ref<PriceLabel>& label : labels) {
            if (label) label->SetColliderEnabled(on);
        }
    }
}

// Points into the register itself: removing the product's last label ends the list's life, so
// callers should not keep the pointer. Entries can be empty Refs.
const std::vector<Ref<PriceLabel>>* Environment::GetPriceLabels(const ProductData& product) const {
    const auto found = priceLabels.find(&product);
    return found == priceLabels.end() ? nullptr : &found->second;
}

}  // namespace ink
