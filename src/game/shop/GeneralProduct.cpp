/*
 * Reads and checks the fields shared by everything the shop trades, and fetches an item's template
 * and icon by name when they are first asked for.
 */
#include "game/shop/GeneralProduct.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/image/Texture.h"

namespace ink {

void GeneralProduct::Describe(Fields& fields) {
    fields("productId", productId)("cardboxPrefab", cardboxPrefab)("productPrefabName", productPrefabName);
    fields("spritePathName", spritePathName)("unitPrice", unitPrice)("boxNumber", boxNumber);
    // Negating the comparison also rejects NaN, which a plain test for less than zero would let
    // through.
    if (!(unitPrice >= 0)) fields.Fail("unitPrice must not be negative");
    if (boxNumber < 0) fields.Fail("boxNumber must not be negative");
}

namespace {

// A missing resource is logged and gives null, so that the next use tries again.
template <class T>
const T* LoadOrNull(const std::string& path) {
    // Only content errors become null; any other exception passes on to the caller.
    try {
        return &Load<const T>(path);
    } catch (const ContentError& error) {
        Log::Warning("{}", error.what());
        return nullptr;
    }
}

}  // namespace

const Template* GeneralProduct::ProductPrefab() const {
    // An empty name gives null without a load attempt or a log line.
    if (!loadedPrefab && !productPrefabName.empty()) {
        Log::Info("load Prefab from path: {}{}", baseProductsPath, productPrefabName);
        loadedPrefab = LoadOrNull<Template>(baseProductsPath + productPrefabName);
    }
    return loadedPrefab;
}

const Texture* GeneralProduct::ProductSprite() const {
    if (!productSprite && !spritePathName.empty()) {
        productSprite = LoadOrNull<Texture>(baseSpritePath + spritePathName);
    }
    return productSprite;
}

}  // namespace ink
