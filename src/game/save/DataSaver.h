#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Database.h"
#include "engine/storage/WriteFailures.h"
#include "game/core/Singleton.h"
#include "game/save/SaveRecords.h"

namespace ink {

/// The only access to the save: it loads the database, offers its values and writes it to the slots and the cloud.
///
/// The database goes to four files in turn, "save" to "save_3", so that the three before the newest stay as
/// fallbacks; the preference "DataSaver.LastSaveIndexKey" names the newest. Loading tries the newest, then the older
/// ones, then the content text "save", a new game; a cloud copy replaces the local save unless that was written later.
///
/// A change reaches the disk in one of three ways, noted on each group below. *Written*: at once. *Pending*: with the
/// timed save, within 30 s. *Unwritten*: with whichever write comes next. Nothing is written before the load, and the
/// values are not to be used before it.
class DataSaver final : public Singleton<DataSaver> {
public:
    static constexpr std::array<std::string_view, 4> saveNames{"save", "save_1", "save_2", "save_3"};
    static constexpr const char* lastSaveIndexKey = "DataSaver.LastSaveIndexKey";
    static constexpr const char* cloudSaveKey = "SAVE_DATA";
    /// The content file that holds a new game's save.
    static constexpr const char* initialSave = "save.json";

    // The names in the save. The player's values are in the one entry `fieldName` of the table `tableName`.
    static constexpr const char* tableName = "PlayerData";
    static constexpr const char* fieldName = "Player";
    static constexpr const char* dollarsField = "Dollars";
    static constexpr const char* premiumField = "Premium";
    static constexpr const char* checkoutsField = "Checkouts";
    static constexpr const char* experienceField = "Experience";
    static constexpr const char* productPrices = "ProductPrices";
    static constexpr const char* tattooPrices = "TattooPrices";
    static constexpr const char* tutorialField = "TutorialStep";
    static constexpr const char* licenses = "Licenses";
    static constexpr const char* tattoosLicenses = "TattoosLicenses";
    static constexpr const char* storeLevel = "StoreLevel";
    static constexpr const char* dayTimeField = "DayTime";
    static constexpr const char* dayNumberField = "DayNumber";
    static constexpr const char* storeEnlargements = "StoreEnlargments";  // spelled so in every save
    static constexpr const char* shopOpen = "ShopOpened";
    static constexpr const char* closeTime = "LastCloseTime";
    static constexpr const char* gameRuns = "GameRuns";
    static constexpr const char* settings = "Settings";
    static constexpr const char* review = "ReviewAsks";
    static constexpr const char* conversionV = "ConversionV";
    static constexpr const char* doneTattoosCount = "DoneTattoosCount";
    // A layout table has one entry of its own name, which holds its counter and its numbered records.
    static constexpr const char* decorationTable = "Decoration";
    static constexpr const char* decorationNumber = "DecorationNumber";
    static constexpr const char* decorationKey = "Decoration_";
    static constexpr const char* otherFurnitureTable = "OtherFurniture";
    static constexpr const char* otherFurnitureNumber = "OtherFurnitureNumber";
    static constexpr const char* otherFurnitureKey = "OtherFurniture_";
    static constexpr const char* shelvesTable = "Shelves";
    static constexpr const char* shelvesNumber = "ShelvesNumber";
    static constexpr const char* shelfKey = "Shelf_";
    static constexpr const char* cardboxesTable = "Cardboxes";
    static constexpr const char* cardboxNumber = "CardboxNumber";
    static constexpr const char* cardboxKEy = "Cardbox_";
    // The orders' table holds the two counters in its entry of the same name, and the lines in a second one.
    static constexpr const char* ordersTable = "Orders";
    static constexpr const char* doneOrdersKey = "DoneOrders";
    static constexpr const char* CurrentOrdersNumber = "CurrentOrders";
    static constexpr const char* ordersListEntry = "OrdersList";
    static constexpr const char* orderKey = "Order_";
    // Warehouse records are named by their product's or furniture's id.
    static constexpr const char* warehouseTable = "Warehouse";
    static constexpr const char* warehouseProductsDataField = "WarehouseProducts";
    static constexpr const char* warehouseProductKey = "Product_";
    static constexpr const char* warehouseFurnitureDataField = "WarehouseFurniture";
    static constexpr const char* warehouseFurnitureKey = "Furniture_";
    static constexpr const char* storeServicesTable = "StoreServices";
    static constexpr const char* activeStoreServicesNumber = "ActiveStoreServicesNumber";
    static constexpr const char* activeStoreServicesListEntry = "ActiveStoreServicesList";
    static constexpr const char* activeStoreServiceKey = "ActiveStoreService_";

    void Describe(Fields& fields) override;

    /// The database is ready. A new game raises it twice.
    static inline Event<> OnDataLoaded;
    /// The cloud step of StartLoad has ended, with its success.
    Event<bool> e_OnCloudSaveInitialized;
    /// Raised by the timed save before it writes, for the orders and the layout to put their records in. Handlers do
    /// not force a write.
    Event<> OnTimedSave;
    /// Raised before every write, timed or at once, so that what the timed save would put in (the orders, the
    /// shelves and the boxes) is written together with the rest and never left stale beside it. Handlers do not
    /// force a write.
    Event<> OnBeforeWrite;

    /// The types that a save may name.
    static const ValueTypes& Types();
    /// Why a database cannot serve as a save: it lacks a value that the game reads without a default, or holds one of
    /// another type. Nothing for a good one.
    static std::optional<std::string> FindProblem(const Database& database);

    // Loading and writing

    /// Fetches the cloud copy when there is one to fetch, then raises e_OnCloudSaveInitialized.
    void StartLoad();
    /// Takes the newest usable slot, or the cloud copy unless that is older, or else the initial save. `forceNew`
    /// starts a new game and deletes the cloud copy.
    void LoadData(bool forceNew);
    bool IsDataLoaded() const { return dataLoaded; }
    bool IsCloudSynchronizationCompleted() const { return cloudSynchronizationCompleted; }
    /// Writes the next slot and the cloud copy. A failure is logged, keeps the slots as they were and leaves the write
    /// pending.
    void SaveData();
    /// Holds every write until the last holder lets go, and then writes once if any was asked for, so that changes
    /// that belong together, such as a payment and the order it pays for, reach the disk in one write.
    class HeldWrites {
    public:
        explicit HeldWrites(DataSaver& owner) : saver(owner) { ++saver.writesHeld; }
        ~HeldWrites();
        HeldWrites(const HeldWrites&) = delete;
        HeldWrites& operator=(const HeldWrites&) = delete;

    private:
        DataSaver& saver;
    };
    /// Writes the pending changes once `saveTimeout` seconds of game time have passed since the last timed save.
    void TimedSave();
    void PerformTimedSave();
    bool IsCloudSaveAvaliable() const;
    /// The slot written last, 0 to 3.
    int GetLastSaveIndex() const;
    void SetLastSaveIndex(int slot);
    std::filesystem::path GetPath(int slot) const;
    static void ClearLocalSave();
    static void ClearCloudSave();

    // Currencies and progress: written. Spending stops at 0.

    float GetDollars() const;
    bool HasEnoughMoney(float val) const { return val <= GetDollars(); }
    void IncreaseDollars(float add);
    void DecreaseDollars(float min);
    int GetPremium() const;
    void IncreasePremium(int toadd);
    void DecreasePremium(int tomin);
    int GetCheckouts() const;
    void IncreaseCheckouts();
    int GetExperience() const;
    /// Written only with `save`.
    void IncreaseExperience(bool save);
    int GetStoreLevel() const;
    void IncreaseStoreLevel();
    int GetTutorialStep() const;
    void IncreaseTutorialStep();
    int GetStoreEnlargements() const;
    void IncreaseStoreEnlargements();
    int GetGameRuns() const;
    void IncreaseGameRuns();
    int GetOrdersDone() const;
    void IncreaseOrders(int val);
    /// The last conversion value reported, 0 at first. Setting it writes only with `save`.
    int GetConversionValue();
    void SetConversionValue(int cv, bool save);

    // Prices and licences: written. A price of 0 means that the player has set none.

    float GetProductPrice(int productId) const;
    void SetProductPrice(int productId, float val);
    float GetTattooPrice(int tattooId) const;
    void SetTattooPrice(int tattooId, float val);
    const std::vector<int>& GetUnlockedLicenses() const;
    bool IsLicenseUnlocked(int id) const;
    void SetLicenseUnlocked(int id);
    const std::vector<int>& GetUnlockedTattoosLicenses() const;
    bool IsTattoosLicenseUnlocked(int id) const;
    void SetTattoosLicenseUnlocked(int id);
    /// The save has no vehicle licences: both throw std::logic_error.
    bool IsVehicleLicenseUnlocked(int licenseId) const;
    void SetVehicleLicenseUnlocked(int licenseId);

    // The day and other state: unwritten.

    int GetDayNumber() const;
    void SetDayNumber(int day);
    float GetDayTime() const;
    void SetDayTime(float seconds);
    bool GetShopOpen() const;
    void SetShopOpen(bool open);
    /// Notes the present local time as the moment the player left.
    void SaveExitTime();
    /// The present time when none is stored.
    DateTime GetLastCloseTime() const;
    int GetReviewAsks() const;
    void IncreaseReviewAsks();
    int GetDoneTattoosCount() const;
    void IncreaseDoneTattoosCount();
    /// A record that is not stored when the save has none.
    IncomeBonusRecord GetIncomeBonusData() const;
    void SetIncomeBonus(DateTime endDate, float percentage);
    /// The stored record itself, added when missing, to be changed in place. It lasts until the next load.
    QuestRecord& GetQuestsData();
    void SetQuestsData(QuestRecord record) { GetQuestsData() = std::move(record); }
    /// Every write stamps the time itself; this sets the user too.
    void SetSaveInfo(DateTime time, std::string userId);
    /// Every save belongs to the player of this device.
    bool CheckIfSaveUserIsCorrect() const { return true; }

    // Settings: unwritten (the settings screen writes when the player confirms). A save without them gets defaults.

    bool HasMusicOff() { return Settings().MusicOff; }
    void SetMusicOff(bool off) { Settings().MusicOff = off; }
    bool HasSoundOff() { return Settings().SfxOff; }
    void SetSfxOff(bool off) { Settings().SfxOff = off; }
    bool HasDoubleJoystick() { return Settings().DoubleJoystick; }
    void SetDoubleJoystick(bool on) { Settings().DoubleJoystick = on; }
    bool HasLowerResolution() { return Settings().LowerResolution; }
    void SetLowerResolution(bool on) { Settings().LowerResolution = on; }
    float GetRotationSensitivity() { return Settings().RotationSensitivity; }
    void SetRotationSensitivity(float value) { Settings().RotationSensitivity = value; }

    // Furniture: written when forced, else pending. `furnitureId` is the piece's own field, which holds the number of
    // its record, or -1 before its first save, when it takes the next free number. The record gives the definition
    // id and the pose; an update keeps the stored definition id, except for other furniture.

    void SaveShelf(int& furnitureId, const ShelfRecord& record, bool force);
    void SaveDecoration(int& furnitureId, const FurnitureRecord& record, bool force);
    void SaveOtherFurniture(int& furnitureId, const FurnitureRecord& record, bool force);
    /// In the order of their numbers; a missing number is skipped.
    std::vector<ShelfRecord> LoadShelves() const;
    std::vector<DecorationRecord> DecorationsToLoad() const;
    std::vector<FurnitureRecord> OtherFurnitureToLoad() const;

    /// Drops the piece's record, sets its id to -1, moves every later record down by one and writes. The piece must
    /// have left the store's lists, or the write would save it anew.
    void RemoveShelf(int& furnitureId);
    void RemoveDecoration(int& furnitureId);
    /// Raised with the dropped number, ahead of the write: each live piece of that table with a higher one lowers it
    /// by one.
    Event<int> OnShelfRemoved;
    Event<int> OnDecorationRemoved;

    // Whole lists: written when forced, else pending.

    void SaveCardboxes(const std::vector<CardboxRecord>& cards, bool force);
    std::vector<CardboxRecord> LoadCardboxes() const;
    /// The lines without their definitions, which the orders link again by kind and id.
    void SaveOrders(const std::vector<OrderRecord>& orders, bool force);
    std::vector<OrderRecord> LoadOrders() const;
    void SaveActiveStoreServices(const std::vector<ActiveStoreServiceRecord>& services, bool force);
    std::vector<ActiveStoreServiceRecord> LoadActiveStoreServices() const;

    // The warehouse: unwritten. A record goes when its count reaches 0.

    void CheckIfWarehouseTableExistsElseCreateNew();
    std::vector<WarehouseProductRecord> GetWarehouseProducts();
    void AddWarehouseProduct(int productId, int countToAdd);
    void RemoveWarehouseProduct(int productId, int countToRemove);
    std::vector<WarehouseProductRecord> GetWarehouseFurniture();
    void AddWarehouseFurniture(int furnitureId, int countToAdd);
    void RemoveWarehouseFurniture(int furnitureId, int countToRemove);

    /// A table of numbered records whose one entry has the table's name and holds the counter.
    struct NumberedTable {
        const char* table;
        const char* counter;
        const char* prefix;
    };

private:
    void Update() override { TimedSave(); }

    Database& Data() const;
    void OnSynchronizeComplete(bool success);
    void LoadLocalSave(bool forceNew);
    /// Leaves `data` as it was when the slot does not serve, and sets a damaged file aside.
    bool TryLoadSlot(int slot);
    void CreateInitialSave();
    void DataReady();
    std::unique_ptr<Database> TryLoadCloudSave() const;
    void WriteOrMarkPending(bool force);
    void StampSaveTime();
    SettingsRecord& Settings();

    template <class Record>
    std::vector<Record> LoadNumbered(EntryKey entry, std::string_view prefix, ValueKey counter) const;
    std::optional<int> NextFreeNumber(const NumberedTable& kind) const;
    template <class Record>
    void SaveFurniture(const NumberedTable& kind, int& furnitureId, const Record& record, bool refreshType, bool force);
    template <class Record>
    void RemoveNumbered(const NumberedTable& kind, int& furnitureId, Event<int>& removed);
    std::vector<WarehouseProductRecord> WarehouseRecords(const char* entry);
    void AddToWarehouse(const char* entry, const char* prefix, int id, int count);
    void RemoveFromWarehouse(const char* entry, const char* prefix, int id, int count);
    float GetPrice(const char* value, int id) const;
    void SetPrice(const char* value, int id, float price);
    void Unlock(const char* value, int id);
    void Increment(const char* value, bool write);

    std::unique_ptr<Database> data;
    /// The cloud copy's text, when it is a good save.
    std::string _cloudSaveData;
    bool cloudSynchronizationCompleted = false;
    bool _isCloudSaveLoaded = false;
    bool _isLocalSaveLoaded = false;
    bool useCloudSave = true;
    bool dataLoaded = false;
    bool needSave = false;
    int writesHeld = 0;
    bool writeAsked = false;  // while the writes are held
    WriteFailures writeFailures;
    double lastSaveTime = 0;  // game time of the last timed save
    float saveTimeout = 30;   // seconds
    int loadTryIndex = 0;
    std::vector<int> invalidPathIndices;
};

}  // namespace ink
