#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "game/ui/shop/PriceSliderScreen.h"

namespace ink {

class TattooData;

/// The price editor of one tattoo design. Its slider runs from the design's market price to the highest price it
/// may fetch; the confirmed price is what the till charges for the design from then on. Opened from the shop
/// computer's album, it closes back onto the album, where the design's tile shows the new price.
class EditTattooPriceScreen final : public PriceSliderScreen {
public:
    void Describe(Fields& fields) override;

    /// Opens the editor on the design's current price; `changed` runs once a price has been stored.
    void Init(TattooData& pd, std::function<void()> changed);
    void Show() override;
    void ConfirmPrice() override;
    void ValueChangeCheck() override;
    TattooData* EditedProduct() const { return editedProduct; }

    /// The editor was shown.
    static inline Event<> OnShow;
    /// A price was stored.
    static inline Event<> OnChanged;

protected:
    void OnCreate() override;
    void Leave() override;

private:
    Ref<Label> ToChange;
    TattooData* editedProduct = nullptr;
    std::function<void()> onChanged;
};

}  // namespace ink
