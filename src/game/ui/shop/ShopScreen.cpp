/*
 * Hosts the shop's tabs and passes lists of products, licences, sections, rooms and services to
 * the views that display them. The `Init` methods fill the views, and the `Refresh` methods update
 * tiles that exist already. The `Show...` methods open the screen if it is hidden and then select
 * a main tab, some of them also a page within it. `hideOnlyMe` records which way the screen was
 * opened, and `Close` uses it to decide what to restore.
 */
#include "game/ui/shop/ShopScreen.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SoundEngine.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelUpgradeData.h"
#include "game/interaction/InteractionSystem.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/shop/SectionData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/screens/TattooStoreEntries.h"
#include "game/ui/hotel/HotelThemeElementsView.h"
#include "game/ui/hotel/RoomsStoreView.h"
#include "game/ui/shop/BuyableListView.h"
#include "game/ui/shop/FurnitureSortEntries.h"
#include "game/ui/shop/StoreServicesView.h"
#include "game/ui/shop/StoreView.h"

namespace ink {

INK_REGISTER(ShopScreen);

namespace {

// Builds a new list of base pointers to the same objects; the products themselves are not copied.
// The conversion needs the full definition of each product class, so their headers have to stay
// included.
template <class T>
std::vector<GeneralProduct*> AsProducts(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

// The views bound with `Required` are used by the `Init` and `Refresh` methods without a null
// test. Those bound plainly may be absent, and the same methods test them first. A view moved from
// one kind to the other needs its methods changed too.
void ShopScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("ProductStoreView", ProductStoreView)("VehiclesStoreView", VehiclesStoreView);
    fields.Required("FurnitureStoreView", FurnitureStoreView)("FurnitureStoreViewSort", FurnitureStoreViewSort);
    fields.Required("DecorationsStoreView", DecorationsStoreView).Required("LicenseStoreView", LicenseStoreView);
    fields.Required("SectionsView", SectionsView)("MainTabs", MainTabs);
    fields("StoreServicesView", StoreServicesView);
    fields("HotelReceptionUpgradesView", HotelReceptionUpgradesView)("HotelRoomsStoreViewView",
                                                                     HotelRoomsStoreViewView);
    fields("HotelRoomsTab", HotelRoomsTab)("HotelReceptionTab", HotelReceptionTab);
    fields("HotelThemeElementsView", HotelThemeElementsView)("HotelThemesTab", HotelThemesTab);
    fields("TattoosView", TattoosView)("TattoosLicenseStoreView", TattoosLicenseStoreView);
    fields.Required("togs", togs).Required("shopTogs", shopTogs).Required("managementTogs", managementTogs);
    fields("ContentToScaleOnIpad", ContentToScaleOnIpad);
    fields.Operation("Close", this, &ShopScreen::Close);
    fields.Operation("ShowBank", this, &ShopScreen::ShowBank);
    fields.Operation("ShowAlbum", this, &ShopScreen::ShowAlbum);
    fields.Operation("EnableAllTabs", this, &ShopScreen::EnableAllTabs);
    fields.Operation("DisableNotBankTabs", this, &ShopScreen::DisableNotBankTabs);
}

void ShopScreen::OnCreate() {
    BaseUIScreen::OnCreate();
    // A new licence unlocks products and furniture in the grids.
    ProductManager::OnNewLicenseBought.Subscribe(this, &ShopScreen::OnLicenseBought);
}

void ShopScreen::OnLicenseBought(ProductLicenseData* license) {
    // Only the licence's own tiles are refreshed, so the other tiles keep the boxes the player has chosen.
    if (license) {
        std::vector<ProductData*> licensed;
        for (GeneralProduct* item : license->LicensedProducts()) {
            // A licence can also list items that are not `ProductData`; the cast leaves them out.
            // Both grids get the same list.
            if (auto* product = dynamic_cast<ProductData*>(item)) licensed.push_back(product);
        }
        RefreshStoreProducts(licensed);
        RefreshVehiclesProducts(licensed);
    }
    // Runs without a licence too, and covers the whole furniture grid, because an unlocked piece
    // may also change its place.
    RefreshFurnitureProducts();
}

void ShopScreen::OnStart() {
    const IVec2 screen = World::Current().ScreenSize();
    // The cast comes before the division, which would otherwise drop the fraction: 2048 by 1536
    // gives 1.33, not 1. The height is raised to at least 1 to avoid dividing by zero.
    const float ratio = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    if (ratio < wideAspect && ContentToScaleOnIpad) ContentToScaleOnIpad->SetLocalScale(Vec3{narrowScale});
}

void ShopScreen::Select(ToggleGroup* group, int index) {
    if (group) group->Select(index);
}

void ShopScreen::ShowIfHidden() {
    if (IsVisible()) return;
    Show();
    // Has to follow `Show`, which clears the flag. A screen that is already visible keeps the flag
    // it was opened with.
    hideOnlyMe = true;
}

void ShopScreen::Show() {
    // A direct `Show` means that closing goes back through `GameManager`; `ShowIfHidden` overrides
    // this afterwards.
    hideOnlyMe = false;
    // The views are brought up to date before the base class shows the screen, so it does not open
    // on old states.
    if (ProductStoreView) ProductStoreView->Refresh();
    if (VehiclesStoreView) VehiclesStoreView->Refresh();
    if (FurnitureStoreView) FurnitureStoreView->ResetView();
    if (DecorationsStoreView) DecorationsStoreView->ResetView();
    if (SectionsView) SectionsView->UpdateState();
    BaseUIScreen::Show();
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::SHOW_SHOP);
}

void ShopScreen::Close() {
    Hide();
    // Opened through `ShowIfHidden`, the screen only hides itself and gives input back. Opened
    // directly, it hands over to `ShowInGame`. The flag is cleared so that it does not carry over
    // to the next opening.
    if (hideOnlyMe) {
        hideOnlyMe = false;
        if (InteractionSystem::Instance) InteractionSystem::Instance->LockInput(false);
    } else if (GameManager::Instance) {
        GameManager::Instance->ShowInGame();
    }
}

void ShopScreen::ShowShop(bool furniturePage) {
    ShowIfHidden();
    Select(togs.get(), shopTab);
    // Page 0 holds the products and page 1 the furniture. The main tab is selected before the page
    // inside it.
    Select(shopTogs.get(), furniturePage ? 1 : 0);
}

void ShopScreen::ShowManagement(int managementPage) {
    ShowIfHidden();
    Select(togs.get(), managementTab);
    Select(managementTogs.get(), managementPage);
}

void ShopScreen::ShowAlbum() {
    ShowIfHidden();
    Select(togs.get(), albumTab);
}

void ShopScreen::ShowTattoos(int tattoosPage) {
    ShowIfHidden();
    Select(togs.get(), albumTab);
    Select(managementTogs.get(), tattoosPage);
}

void ShopScreen::ShowBank() {
    ShowIfHidden();
    Select(togs.get(), bankTab);
}

void ShopScreen::ForceTab(int index) {
    Select(togs.get(), index);
}

void ShopScreen::ForceShopTab(int index) {
    Select(shopTogs.get(), index);
}

void ShopScreen::ForceManagementTab(int index) {
    Select(managementTogs.get(), index);
}

void ShopScreen::DisableNotBankTabs() {
    // Hides the first two main tabs and leaves the rest alone, so the order of `MainTabs` in the
    // content matters. The size test covers a shorter or empty list, and `EnableAllTabs` undoes
    // the hiding.
    for (std::size_t i = 0; i < MainTabs.size() && i < 2; ++i) {
        if (MainTabs[i]) MainTabs[i]->SetActive(false);
    }
}

void ShopScreen::EnableAllTabs() {
    for (const Ref<SceneObject>& tab : MainTabs) {
        if (tab) tab->SetActive(true);
    }
}

void ShopScreen::InitStoreProducts(const std::vector<ProductData*>& products) {
    ProductStoreView->PopulateWithProducts(AsProducts(products));
}

void ShopScreen::InitVehiclesProducts(const std::vector<ProductData*>& products) {
    if (VehiclesStoreView) VehiclesStoreView->PopulateWithProducts(AsProducts(products));
}

void ShopScreen::InitFurnitureProducts(const std::vector<FurnitureData*>& furniture) {
    FurnitureStoreView->PopulateWithProducts(AsProducts(furniture));
    // Sorting needs the tiles to exist, so it follows the filling.
    if (FurnitureStoreViewSort) FurnitureStoreViewSort->SortFurnitureEntries();
}

// Takes the list by value, so that removing and sorting leave the caller's own list unchanged.
void ShopScreen::InitDecorationsProducts(std::vector<FurnitureData*> decorations) {
    // Null entries must go before the sort, whose comparison dereferences both sides.
    std::erase(decorations, nullptr);
    std::stable_sort(decorations.begin(), decorations.end(), [](const FurnitureData* a, const FurnitureData* b) {
        // Compares order, then store level, then id: (1, 4, 20) comes before (2, 0, 3), because
        // the lower order decides before the level is looked at.
        return std::tuple(a->Order(), a->RequiredStoreLevel(), a->ProductId()) <
               std::tuple(b->Order(), b->RequiredStoreLevel(), b->ProductId());
    });
    DecorationsStoreView->PopulateWithProducts(AsProducts(decorations));
}

void ShopScreen::InitLicesnes(const std::vector<LicenseData*>& licenses) {
    LicenseStoreView->PopulateWithProducts(AsProducts(licenses));
}

void ShopScreen::InitStoreTattoos(const std::vector<TattooData*>& tattoos) {
    if (TattoosView) TattoosView->PopulateWithProducts(AsProducts(tattoos));
}

void ShopScreen::InitTattoosLicesnes(const std::vector<TattoosLicenseData*>& licenses) {
    if (TattoosLicenseStoreView) TattoosLicenseStoreView->PopulateWithProducts(AsProducts(licenses));
}

void ShopScreen::InitSections(const std::vector<const SectionData*>& sections) {
    // The range constructor converts each section pointer to the `IBuyable` pointer that the list
    // view expects.
    SectionsView->Init(std::vector<const IBuyable*>(sections.begin(), sections.end()));
}

void ShopScreen::InitServices(const std::vector<StoreService*>& services) {
    if (StoreServicesView) StoreServicesView->PopulateWithServices(services);
}

void ShopScreen::InitHotelReceptionUpgrades(const std::vector<const HotelReceptionUpgradeData*>& upgrades) {
    if (!HotelReceptionUpgradesView) return;
    HotelReceptionUpgradesView->Init(std::vector<const IBuyable*>(upgrades.begin(), upgrades.end()));
    // The tab is switched on once its view has been filled; without the view the method returns
    // early and leaves the tab as it was. Rooms and themes work the same way.
    if (HotelReceptionTab) HotelReceptionTab->SetActive(true);
}

void ShopScreen::InitHotelRooms(const std::vector<Ref<HotelRoom>>& rooms) {
    if (!HotelRoomsStoreViewView) return;
    HotelRoomsStoreViewView->Init(rooms);
    if (HotelRoomsTab) HotelRoomsTab->SetActive(true);
}

void ShopScreen::InitHotelThemeProducts(const std::vector<HotelThemeProduct*>& themes) {
    if (!HotelThemeElementsView) return;
    HotelThemeElementsView->Populate(themes);
    if (HotelThemesTab) HotelThemesTab->SetActive(true);
}

void ShopScreen::RefreshStoreProducts(const std::vector<ProductData*>& products) {
    ProductStoreView->RefreshProductStates(AsProducts(products));
}

void ShopScreen::RefreshVehiclesProducts(const std::vector<ProductData*>& products) {
    if (VehiclesStoreView) VehiclesStoreView->RefreshProductStates(AsProducts(products));
}

void ShopScreen::RefreshFurnitureProducts() {
    FurnitureStoreView->RefreshProductStates();
    // Sorted again because the unlocked state is part of the sort key: a piece that has just been
    // unlocked changes from 1 to 0 and moves ahead of the locked ones.
    if (FurnitureStoreViewSort) FurnitureStoreViewSort->SortFurnitureEntries();
}

void ShopScreen::RefreshStoreTattoos(const std::vector<TattooData*>& tattoos) {
    if (TattoosView) TattoosView->RefreshProductStates(AsProducts(tattoos));
}

void ShopScreen::RefreshDecorationsProducts() {
    // No new sort is needed for an unlock here, as the decorations' order does not depend on the
    // unlocked state.
    DecorationsStoreView->RefreshProductStates();
}

}  // namespace ink
