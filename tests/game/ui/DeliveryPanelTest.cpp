/*
 * Follows two deliveries on a booted game and checks what the delivery panel does with them. The
 * constructor boots a scene whose game manager points at the spawned screens, sets up the orders
 * and keeps the panel. Both tests order two boxes with different due times, let play time pass
 * with RunSeconds and then read the order list and the panel. One carries on past the first
 * arrival, the other asks for a speed-up with an empty premium balance.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/shop/CartEntry.h"
#include "game/shop/OrdersManager.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/shop/NextDeliveryScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "support/GameBootTest.h"

namespace ink {
namespace {

/// The game's screens with the orders manager and one product, on a fresh save.
class DeliveryPanelTest : public GameBootTest {
protected:
    // The override ties the game manager to the object "UI", and the panel is reached through that
    // tie, so the boot has to come first.
    DeliveryPanelTest() {
        BootGame(R"({ "template": "test/game-boot",
            "overrides": { "GameManager": { "components": { "GameManager": { "mainUIManager": "UI" } } } },
            "children": [
              { "name": "ProductManager", "components": { "ProductManager": { "LicensedProducts": [
                { "type": "ProductLicenseData", "productId": 1, "licensedProducts": [
                  { "type": "ProductData", "productId": 10, "unitPrice": 0.99, "boxNumber": 12 },
                  { "type": "ProductData", "productId": 11, "unitPrice": 2, "boxNumber": 6 } ] } ] } } },
              { "name": "OrdersManager", "components": { "OrdersManager": {} } },
              { "name": "UI", "template": "screens/ui" } ] })");
        OrdersManager::Instance->InitOrders();
        panel = GameManager::Instance->mainUIManager->NextDeliveryScreen.get();
    }

    /// Two lines, due after 5 s and 10 s on a save with no purchase yet.
    void OrderTwoBoxes() {
        // The quantities are one each but the products differ, which is why the cart ends up as
        // two separate orders.
        StoreCart cart;
        cart.AddToCart(*ProductManager::Instance->GetProductData(10), 1);
        cart.AddToCart(*ProductManager::Instance->GetProductData(11), 1);
        cart.ConfirmNewOrders();
    }
    SceneObject& PremiumButton() { return *FindObject(panel->object(), "Panel/Premium"); }
    // Inside this class the name hides outer functions called FindObject, so a lookup here has to
    // give a root. It yields null when the path leads nowhere.
    static SceneObject* FindObject(SceneObject& root, const std::string& path) {
        Transform* found = root.transform().Find(path);
        return found ? &found->object() : nullptr;
    }

    // Null once the source has stopped, so a test has to ask before it lets more time pass.
    static const AudioClip* UISound() {
        const AudioSource* source = SoundEngine::Instance->GetBank(ClipType::UI_EFFECT)->Source();
        return source->IsPlaying() ? source->Clip() : nullptr;
    }
    // Gives the address of the loaded clip: the test compares pointers, not names.
    static const AudioClip* Sound(const char* name) { return &Load<AudioClip>(std::string("sounds/") + name); }

    NextDeliveryScreen* panel = nullptr;
};

TEST_F(DeliveryPanelTest, TheNextOrderOffersTheSpeedUpAgainOnceTheFirstHasArrived) {
    ASSERT_NE(panel, nullptr);
    OrderTwoBoxes();
    ASSERT_EQ(OrdersManager::Instance->Orders().size(), 2u);
    RunSeconds(1.5f);
    EXPECT_TRUE(PremiumButton().IsActiveSelf());
    // The clock is now at 6.5 s, past the first due time of 5 s and short of the second at 10 s.
    RunSeconds(5);
    ASSERT_EQ(OrdersManager::Instance->Orders().size(), 1u) << "the first has arrived";
    // At 8 s the second box still has about 2 s to go.
    RunSeconds(1.5f);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(PremiumButton().IsActiveSelf()) << "the second can still be brought at once";
}

TEST_F(DeliveryPanelTest, ASpeedUpWithoutThePremiumOpensTheBankAndBringsNothing) {
    ASSERT_NE(panel, nullptr);
    OrderTwoBoxes();
    RunSeconds(1.5f);
    DataSaver& save = *DataSaver::Instance;
    // Taking off the whole balance leaves zero, whatever amount a fresh save starts with.
    save.DecreasePremium(save.GetPremium());
    panel->SpeedUpPremium();
    // At 1.5 s neither box is due, so a shorter list could only come from the speed-up.
    EXPECT_EQ(OrdersManager::Instance->Orders().size(), 2u);
    ShopScreen& shop = *GameManager::Instance->mainUIManager->ShopScreen;
    EXPECT_TRUE(shop.IsVisible());
    EXPECT_EQ(shop.MainToggles()->SelectedIndex(), ShopScreen::bankTab);
    EXPECT_EQ(UISound(), Sound("ui-wrong")) << "the refusal is heard over the computer's own sound";
}

}  // namespace
}  // namespace ink
