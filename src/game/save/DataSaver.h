#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/save/SaveRecords.h"

namespace ink {

class CloudSave;
class Database;

/// The only access to the save: it loads the database, offers its values and writes it to the slots and the cloud.
///
/// A change reaches the disk in one of three ways, noted on each group below. *Written*: at once. *Pending*: with the
/// timed save, within 30 s. *Unwritten*: with whichever write comes next. Nothing is written before the load, and the
/// values are not to be used before it.
class DataSaver final : public Singleton<DataSaver> {
public:
    DataSaver();
    ~DataSaver() override;
    void Describe(Fields& fields) override;

    /// The database is ready. A new game raises it twice.
    static inline Event<> OnDataLoaded;
    /// The cloud step of StartLoad has ended, with its success.
    Event<bool> e_OnCloudSaveInitialized;
    /// Raised as every write begins, for those whose records must match the rest of the save. Handlers do not force.
    Event<> OnBeforeWrite;

    // Loading and writing

    void StartLoad();
    /// Takes the newest usable slot, or the cloud copy unless that is older, or else the initial save.
    void LoadData(bool forceNew);
    bool IsDataLoaded() const { return dataLoaded; }
    /// Writes the next slot and the cloud copy. A failure is logged and leaves the write pending.
    void SaveData();
    bool IsCloudSaveAvaliable() const;
    static void ClearLocalSave();
    static void ClearCloudSave();

    // Currencies and progress: written. Neither currency goes below 0.

    float GetDollars() const;
    bool HasEnoughMoney(float val) const { return val <= GetDollars(); }
    void IncreaseDollars(float add);
    void DecreaseDollars(float min) { IncreaseDollars(-min); }
    int GetPremium() const;
    void IncreasePremium(int toadd);
    void DecreasePremium(int tomin) { IncreasePremium(-tomin); }
    int GetCheckouts() const;
    void IncreaseCheckouts();
    int GetExperience() const;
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

    // The day and other state: unwritten.

    int GetDayNumber() const;
    void SetDayNumber(int day);
    float GetDayTime() const;
    void SetDayTime(float seconds);
    bool GetShopOpen() const;
    void SetShopOpen(bool open);
    void SaveExitTime();
    /// The present time when none is stored.
    DateTime GetLastCloseTime() const;
    int GetReviewAsks() const;
    void IncreaseReviewAsks();
    int GetDoneTattoosCount() const;
    void IncreaseDoneTattoosCount();
    IncomeBonusRecord GetIncomeBonusData() const;
    void SetIncomeBonus(DateTime endDate, float percentage);
    /// The stored record itself, to be changed in place. It lasts until the next load.
    QuestRecord& GetQuestsData();
    void SetQuestsData(QuestRecord record) { GetQuestsData() = std::move(record); }
    void SetSaveInfo(DateTime time, std::string userId);

    // Settings: unwritten.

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
    // its record, or -1 before its first save. It is set here, ahead of the write, as is the record's FurnitureIndex.

    void SaveShelf(int& furnitureId, ShelfRecord record, bool force);
    void SaveDecoration(int& furnitureId, const FurnitureRecord& record, bool force);
    void SaveOtherFurniture(int& furnitureId, const FurnitureRecord& record, bool force);
    std::vector<ShelfRecord> LoadShelves() const;
    std::vector<DecorationRecord> DecorationsToLoad() const;
    std::vector<FurnitureRecord> OtherFurnitureToLoad() const;

    /// Drops the piece's record, sets its id to -1, moves the later records down by one and writes. The piece must
    /// have left the store's lists, or the write would save it anew.
    void RemoveShelf(int& furnitureId);
    void RemoveDecoration(int& furnitureId);
    /// Raised with the dropped number, ahead of the write: each live piece of that table with a higher one lowers it.
    Event<int> OnShelfRemoved;
    Event<int> OnDecorationRemoved;

    // Whole lists: written when forced, else pending.

    void SaveCardboxes(const std::vector<CardboxRecord>& cards, bool force);
    std::vector<CardboxRecord> LoadCardboxes() const;
    void SaveOrders(const std::vector<OrderRecord>& orders, bool force);
    std::vector<OrderRecord> LoadOrders() const;
    void SaveActiveStoreServices(const std::vector<ActiveStoreServiceRecord>& services, bool force);
    std::vector<ActiveStoreServiceRecord> LoadActiveStoreServices() const;

    // The warehouse: unwritten. A record goes when its count reaches 0.

    std::vector<WarehouseProductRecord> GetWarehouseProducts() const;
    void AddWarehouseProduct(int productId, int countToAdd);
    void RemoveWarehouseProduct(int productId, int countToRemove);
    std::vector<WarehouseProductRecord> GetWarehouseFurniture() const;
    void AddWarehouseFurniture(int furnitureId, int countToAdd);
    void RemoveWarehouseFurniture(int furnitureId, int countToRemove);

private:
    void Update() override { TimedSave(); }
    void TimedSave();
    void WriteOrMarkPending(bool force);
    void StampSaveTime();
    SettingsRecord& Settings();

    std::unique_ptr<Database> data;
    std::unique_ptr<CloudSave> cloud;
    bool useCloudSave = true;
    bool dataLoaded = false;
    bool needSave = false;
    bool writing = false;
    double lastSaveTime = 0;  // game time of the last timed save
    float saveTimeout = 30;   // seconds
};

}  // namespace ink
