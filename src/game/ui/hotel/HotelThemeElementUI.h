#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ink {

class HotelThemeProduct;
class Label;
class Picture;
class SceneObject;

/// One tile of the hotel looks: the look's picture and name, and what it costs, or that it is free to choose. Its
/// button buys the look and puts it on at once; a look is not remembered, so buying it again charges again.
class HotelThemeElementUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Raised after any tile bought its look.
    static inline Event<> ElementBought;

    void SetProduct(HotelThemeProduct* product);
    /// Writes the name, picture and price, then the owned marks.
    void Render();
    /// Shows the owned or the not-owned marks.
    void UpdateSelected();
    /// The tile's buy button.
    void OnBuyClick();

    HotelThemeProduct* Product() const { return hotelThemeProduct; }

private:
    Ref<Label> nameLabel;
    Ref<Picture> image;
    Ref<Label> priceLabel;
    Ref<SceneObject> ownedGroup;
    Ref<SceneObject> notOwnedGroup;
    std::string priceCurrencyTag = "<sprite=0>";
    HotelThemeProduct* hotelThemeProduct = nullptr;
};

}  // namespace ink
