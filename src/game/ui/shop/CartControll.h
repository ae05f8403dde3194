#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Label;

/// The cart widget of the computer: the boxes and the total of the cart, and its buy and clear buttons.
class CartControll final : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateContent(int boxes, float price);
    /// Pays for the cart and returns to the shop floor; without the dollars it only sounds wrong.
    void Buy();
    void Clear();

    Ref<Label> Amount;
    Ref<Label> Price;
};

}  // namespace ink
