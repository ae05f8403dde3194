/*
 * Looks a wanted product up by its id and puts that product's sprite on the cloud's picture.
 */
#include "game/customers/ClientCloud.h"

#include "engine/content/Fields.h"
#include "engine/ui/Picture.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"

namespace ink {

INK_REGISTER(ClientCloud);

void ClientCloud::Describe(Fields& fields) {
    fields("objectSpriteRenderer", objectSpriteRenderer);
}

void ClientCloud::SetWantedProduct(int productId) {
    // Without a picture or a product manager the cloud stays as it was.
    if (!objectSpriteRenderer || !ProductManager::Instance) return;
    ProductData* product = ProductManager::Instance->GetProductData(productId);
    objectSpriteRenderer->SetTexture(product ? product->ProductSprite() : nullptr);
}

}  // namespace ink
