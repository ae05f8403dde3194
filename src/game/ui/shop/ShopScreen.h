#pragma once

#include <vector>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class BuyableListView;
class FurnitureData;
class FurnitureSortEntries;
class GeneralProduct;
class HotelReceptionUpgradeData;
class HotelRoom;
class HotelThemeElementsView;
class HotelThemeProduct;
class LicenceStoreView;
class LicenseData;
class ProductData;
class ProductLicenseData;
class ProductStoreView;
class RoomsStoreView;
class SceneObject;
class SectionData;
class StoreService;
class StoreServicesView;
class TattooData;
class TattoosLicenseData;
class TattoosStoreView;
class ToggleGroup;
class Transform;

/// The shop computer: the catalogue under four main tabs (shop, management, album, bank). The shop tab orders
/// products, furniture and decorations by the box; the management tab buys licences and sections.
///
/// A tab operation that has to show the screen first marks it to hide by itself on closing; a screen opened by the
/// game closes back to the in-game view.
class ShopScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    static constexpr int shopTab = 0;
    static constexpr int managementTab = 1;
    static constexpr int albumTab = 2;
    static constexpr int bankTab = 3;
    /// The management page with the store services.
    static constexpr int servicesPage = 4;
    /// The management pages of the hotel's rooms and of its reception upgrades.
    static constexpr int hotelRoomsPage = 2;
    static constexpr int hotelReceptionPage = 3;
    /// The management page with the hotel's looks.
    static constexpr int hotelThemesPage = 5;
    /// Screens narrower than this (width / height) show the content smaller.
    static constexpr float wideAspect = 1.7666667f;
    static constexpr float narrowScale = 0.85f;

    void Show() override;
    /// The close button.
    void Close();

    /// `shopTab` true opens the shop's second page (furniture), false its first (products).
    void ShowShop(bool furniturePage);
    void ShowManagement(int managementPage);
    void ShowBank();
    void ShowAlbum();
    void ShowTattoos(int tattoosPage);

    void ForceTab(int index);
    void ForceShopTab(int index);
    void ForceManagementTab(int index);
    /// Hides the shop and management tabs.
    void DisableNotBankTabs();
    void EnableAllTabs();

    // The lists, filled once at start.
    void InitStoreProducts(const std::vector<ProductData*>& products);
    void InitVehiclesProducts(const std::vector<ProductData*>& products);
    void InitFurnitureProducts(const std::vector<FurnitureData*>& furniture);
    /// Ordered by display order, then required level, then id.
    void InitDecorationsProducts(std::vector<FurnitureData*> decorations);
    void InitLicesnes(const std::vector<LicenseData*>& licenses);
    void InitStoreTattoos(const std::vector<TattooData*>& tattoos);
    void InitTattoosLicesnes(const std::vector<TattoosLicenseData*>& licenses);
    void InitSections(const std::vector<const SectionData*>& sections);
    /// The services tab's rows, in the order given.
    void InitServices(const std::vector<StoreService*>& services);
    /// The hotel's lists, which the game does not fill: the reception upgrades' tiles, the open rooms' rows and
    /// the looks.
    /// Each list's management tab stays out of sight until its list is filled.
    void InitHotelReceptionUpgrades(const std::vector<const HotelReceptionUpgradeData*>& upgrades);
    void InitHotelRooms(const std::vector<Ref<HotelRoom>>& rooms);
    /// The hotel's looks, one tile each in the order given.
    void InitHotelThemeProducts(const std::vector<HotelThemeProduct*>& themes);

    // After a licence purchase.
    void RefreshStoreProducts(const std::vector<ProductData*>& products);
    void RefreshVehiclesProducts(const std::vector<ProductData*>& products);
    void RefreshFurnitureProducts();
    void RefreshDecorationsProducts();
    /// After a tattoo licence purchase: its designs' tiles show them unlocked.
    void RefreshStoreTattoos(const std::vector<TattooData*>& tattoos);

    bool HidesOnlyItself() const { return hideOnlyMe; }
    ToggleGroup* MainToggles() const { return togs.get(); }
    ToggleGroup* ShopToggles() const { return shopTogs.get(); }
    ToggleGroup* ManagementToggles() const { return managementTogs.get(); }

    Ref<ink::ProductStoreView> ProductStoreView;
    Ref<ink::ProductStoreView> VehiclesStoreView;
    Ref<ink::ProductStoreView> FurnitureStoreView;
    Ref<FurnitureSortEntries> FurnitureStoreViewSort;
    Ref<ink::ProductStoreView> DecorationsStoreView;
    Ref<LicenceStoreView> LicenseStoreView;
    Ref<ink::TattoosStoreView> TattoosView;
    Ref<LicenceStoreView> TattoosLicenseStoreView;
    Ref<BuyableListView> SectionsView;
    Ref<BuyableListView> HotelReceptionUpgradesView;
    Ref<RoomsStoreView> HotelRoomsStoreViewView;
    /// The management tabs of the hotel lists.
    Ref<SceneObject> HotelRoomsTab;
    Ref<SceneObject> HotelReceptionTab;
    Ref<SceneObject> HotelThemesTab;
    Ref<ink::StoreServicesView> StoreServicesView;
    Ref<ink::HotelThemeElementsView> HotelThemeElementsView;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLicenseBought(ProductLicenseData* license);
    /// Shows the screen when it is out of sight, to hide by itself later.
    void ShowIfHidden();
    static void Select(ToggleGroup* group, int index);

    bool hideOnlyMe = false;
    std::vector<Ref<SceneObject>> MainTabs;
    Ref<ToggleGroup> togs;
    Ref<ToggleGroup> shopTogs;
    Ref<ToggleGroup> managementTogs;
    Ref<Transform> ContentToScaleOnIpad;
};

}  // namespace ink
