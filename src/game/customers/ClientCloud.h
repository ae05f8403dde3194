#pragma once

#include "engine/scene/Component.h"

namespace ink {

class Picture;

/// A thought cloud over a character with the picture of the product it wants.
class ClientCloud final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetWantedProduct(int productId);

    Ref<Picture> objectSpriteRenderer;
};

}  // namespace ink
