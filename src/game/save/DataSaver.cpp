/*
 * Holds the player's progress as one database in memory and writes it as JSON to four slot files
 * in turn and, if enabled, to a cloud copy. StartLoad fetches the cloud text before LoadData picks
 * a local slot, compares its time stamp with the cloud copy's and announces the result. The
 * accessors work on that database and throw while none is loaded. A change is written at once,
 * left for the timed save through needSave, or just kept in memory, depending on the method.
 * Furniture, boxes, orders and services are numbered records with a counter that limits what is
 * loaded.
 */
#include "game/save/DataSaver.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/net/Network.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Numbers.h"
#include "providers/CloudStore.h"

namespace ink {

INK_REGISTER(DataSaver);

namespace {

constexpr EntryKey player{DataSaver::tableName, DataSaver::fieldName};

ValueKey Player(std::string_view name) {
    return {player, name};
}

constexpr DataSaver::NumberedTable decorations{DataSaver::decorationTable, DataSaver::decorationNumber,
                                               DataSaver::decorationKey};
constexpr DataSaver::NumberedTable otherFurniture{DataSaver::otherFurnitureTable, DataSaver::otherFurnitureNumber,
                                                  DataSaver::otherFurnitureKey};
constexpr DataSaver::NumberedTable shelves{DataSaver::shelvesTable, DataSaver::shelvesNumber, DataSaver::shelfKey};
constexpr DataSaver::NumberedTable cardboxes{DataSaver::cardboxesTable, DataSaver::cardboxNumber,
                                             DataSaver::cardboxKEy};

// For orders and services the counter lies in one entry and the records in another, so that
// dropping the whole list leaves values such as the number of finished orders alone.
constexpr EntryKey orders{DataSaver::ordersTable, DataSaver::ordersTable};
constexpr EntryKey ordersList{DataSaver::ordersTable, DataSaver::ordersListEntry};
constexpr EntryKey storeServices{DataSaver::storeServicesTable, DataSaver::storeServicesTable};
constexpr EntryKey storeServicesList{DataSaver::storeServicesTable, DataSaver::activeStoreServicesListEntry};

// In these kinds the entry bears the name of its table, and the counter lies in the same entry as
// the records.
EntryKey EntryOf(const DataSaver::NumberedTable& kind) {
    return {kind.table, kind.table};
}

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

/// The number in a key such as "Shelf_12"; nothing for another key, a sign or a leading zero.
std::optional<int> NumberIn(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    // "Shelf_0" gives 0, but "Shelf_07" gives nothing, since Numbered does not write keys with
    // leading zeros.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || digits.front() == '+') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Overflow arrives as an error, and the end check rejects trailing text, as in "Shelf_7a".
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 0) return std::nullopt;
    return number;
}

// Callers widen to 64 bits before they add, so INT_MAX plus 1 comes back as INT_MAX instead of
// overflowing.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

/// The values that the game reads without a default. A save that lacks one, or holds it as another type, is no save.
struct RequiredValue {
    EntryKey entry;
    const char* name;
    // A pointer to the fitting Holds<T>, so that one array can check values of different types.
    bool (*holds)(const Database&, ValueKey);
};

template <class T>
bool Holds(const Database& database, ValueKey key) {
    return database.Find<T>(key) != nullptr;
}

// Whatever an accessor reads with Get belongs in this list. Values read with Find or GetOrAdd,
// such as the conversion value or the closing time, may be missing from a save and are left out.
const RequiredValue requiredValues[] = {
    {player, DataSaver::dollarsField, Holds<float>},
    {player, DataSaver::premiumField, Holds<int>},
    {player, DataSaver::checkoutsField, Holds<int>},
    {player, DataSaver::experienceField, Holds<int>},
    {player, DataSaver::storeLevel, Holds<int>},
    {player, DataSaver::dayNumberField, Holds<int>},
    {player, DataSaver::tutorialField, Holds<int>},
    {player, DataSaver::dayTimeField, Holds<float>},
    {player, DataSaver::storeEnlargements, Holds<int>},
    {player, DataSaver::shopOpen, Holds<bool>},
    {player, DataSaver::gameRuns, Holds<int>},
    {player, DataSaver::review, Holds<int>},
    {player, DataSaver::productPrices, Holds<StringDictionary>},
    {player, DataSaver::tattooPrices, Holds<StringDictionary>},
    {player, DataSaver::licenses, Holds<IntList>},
    {player, DataSaver::tattoosLicenses, Holds<IntList>},
    {EntryOf(decorations), decorations.counter, Holds<int>},
    {EntryOf(otherFurniture), otherFurniture.counter, Holds<int>},
    {EntryOf(shelves), shelves.counter, Holds<int>},
    {EntryOf(cardboxes), cardboxes.counter, Holds<int>},
    {orders, DataSaver::doneOrdersKey, Holds<int>},
    {orders, DataSaver::CurrentOrdersNumber, Holds<int>},
};

/// When the save was written; the minimum date for none.
DateTime SaveTimeOf(const Database* database) {
    // The minimum date makes a save without a stamp lose against a stamped one.
    const SaveInfoRecord* info = database ? database->Find<SaveInfoRecord>(Player("SAVE_INFO")) : nullptr;
    return info ? info->SaveTime : DateTime{};
}

}  // namespace

void DataSaver::Describe(Fields& fields) {
    fields("useCloudSave", useCloudSave)("saveTimeout", saveTimeout);
}

const ValueTypes& DataSaver::Types() {
    // FromJson is given this list to read values with, so a new record type that is to be stored
    // has to be added here as well.
    static const ValueTypes types =
        ValueTypes::With<CardboxRecord, FurnitureRecord, DecorationRecord, ShelfRecord, OrderRecord,
                         WarehouseProductRecord, ActiveStoreServiceRecord, QuestRecord, IncomeBonusRecord,
                         SettingsRecord, SaveInfoRecord, HotelRoomRecord, MonsterCardRecord>();
    return types;
}

// The first problem found is returned, and nothing means that the database serves as a save. Local
// slots, the cloud text and the new game's save are all held to this same rule.
std::optional<std::string> DataSaver::FindProblem(const Database& database) {
    for (const RequiredValue& required : requiredValues) {
        const ValueKey key{required.entry, required.name};
        // Presence is asked first because the type check fails for a missing value too, and the
        // two cases get different messages.
        if (!database.Has(key)) return "it lacks \"" + std::string(required.name) + "\"";
        if (!required.holds(database, key)) return "its \"" + std::string(required.name) + "\" is of another type";
    }
    return std::nullopt;
}

// Loading

void DataSaver::StartLoad() {
    CloudStore& cloud = Service<CloudStore>();
    if (useCloudSave && cloud.IsAvailable() && Service<Network>().IsReachable()) {
        // Subscribed before the request, so that an answer cannot arrive unheard.
        cloud.OnSynchronizeComplete.Subscribe(this, &DataSaver::OnSynchronizeComplete);
        cloud.Synchronize();
    } else {
        // Without a cloud the event is raised straight away, so that whoever waits for it goes on
        // in either case.
        e_OnCloudSaveInitialized.Raise(false);
    }
}

void DataSaver::OnSynchronizeComplete(bool success) {
    // SaveData synchronises too, and this subscription stays in place. Only the first answer
    // counts; later ones must neither replace the text fetched at the start nor raise the event
    // again.
    if (cloudSynchronizationCompleted) return;
    if (success) {
        std::string text = Service<CloudStore>().GetString(cloudSaveKey);
        if (!text.empty()) {
            // A copy that does not serve as a save counts as none, so that it cannot replace a good local one.
            std::optional<std::string> problem;
            try {
                // Damaged text throws and incomplete text returns a problem; both end up in
                // `problem` and are treated alike.
                problem = FindProblem(Database::FromJson(text, Types()));
            } catch (const DatabaseError& error) {
                problem = error.what();
            }
            if (problem) {
                Log::Warning("The cloud copy of the save is not used: {}", *problem);
            } else {
                _cloudSaveData = std::move(text);
            }
        }
    }
    Log::Info("CLOUD SYNCHRONIZATION: {}", success);
    // Set before the event, so that a synchronisation started by a listener is ignored above. A
    // failed answer completes the step as well.
    cloudSynchronizationCompleted = true;
    e_OnCloudSaveInitialized.Raise(success);
}

void DataSaver::LoadData(bool forceNew) {
    LoadLocalSave(forceNew);
    if (useCloudSave) {
        // The local save is loaded first because the choice below needs its time stamp. A null
        // copy leaves the local result as it is.
        if (std::unique_ptr<Database> cloudCopy = TryLoadCloudSave()) {
            if (forceNew) {
                // Both the stored copy and the fetched text go, so that the progress being
                // discarded is not picked up again from there.
                Service<CloudStore>().RemoveKey(cloudSaveKey);
                _cloudSaveData.clear();
                // LoadLocalSave has already announced the new game through CreateInitialSave by
                // this point.
                return;
            }
            const DateTime localTime = SaveTimeOf(data.get());
            const DateTime cloudTime = SaveTimeOf(cloudCopy.get());
            Log::Info("LOCAL: {} | CLOUD: {}", localTime.ToString(), cloudTime.ToString());
            // A tie goes to the cloud: 10:00 against 10:00 takes the cloud copy, 10:01 against
            // 10:00 keeps the local one. When no local slot could be loaded, its time is the
            // minimum date, so the cloud copy fills the empty `data`.
            if (!(localTime > cloudTime)) data = std::move(cloudCopy);
            _isCloudSaveLoaded = true;
        }
    }
    DataReady();
}

void DataSaver::LoadLocalSave(bool forceNew) {
    bool anySlot = false;
    for (int slot = 0; slot < static_cast<int>(saveNames.size()); ++slot) {
        std::error_code error;
        anySlot = anySlot || std::filesystem::exists(GetPath(slot), error);
    }
    if (forceNew || !anySlot) {
        CreateInitialSave();
        return;
    }
    invalidPathIndices.clear();
    // The default of -1 tells a lost preference apart from slot 0, which GetLastSaveIndex would
    // not do.
    const int noted = Service<Preferences>().GetInt(lastSaveIndexKey, -1);
    if (noted < 0 || noted >= static_cast<int>(saveNames.size())) {
        // The preference is lost, as with a damaged preferences file: the slot written last is the newest, so that
        // the older ones do not replace the player's progress.
        std::unique_ptr<Database> newest;
        int newestSlot = 0;
        for (int slot = 0; slot < static_cast<int>(saveNames.size()); ++slot) {
            // A successful attempt puts its result into `data`, so the best one so far is kept
            // aside in `newest` while the other slots are tried.
            if (!TryLoadSlot(slot)) continue;
            // Because the comparison is strict, the lower slot wins when two time stamps are
            // equal.
            if (!newest || SaveTimeOf(data.get()) > SaveTimeOf(newest.get())) {
                newest = std::move(data);
                newestSlot = slot;
            }
        }
        if (newest) {
            data = std::move(newest);
            // The next write goes to the slot after the noted one, so noting the slot just loaded
            // keeps it from being overwritten first.
            SetLastSaveIndex(newestSlot);
            _isLocalSaveLoaded = true;
            return;
        }
        if (!IsCloudSaveAvaliable()) CreateInitialSave();
        return;
    }
    // The newest first, then the older ones: after slot 2 come 1, 0 and 3.
    loadTryIndex = noted;
    for (size_t tried = 0; tried < saveNames.size(); ++tried) {
        // The noted index stays put even if an older slot loads: with 2 noted and slot 1 loaded,
        // the next write goes to slot 3 and slot 1 remains.
        if (TryLoadSlot(loadTryIndex)) {
            _isLocalSaveLoaded = true;
            return;
        }
        invalidPathIndices.push_back(loadTryIndex);
        // Adding 3 modulo 4 is one step back without a negative value: from 0 it gives 3, not -1.
        loadTryIndex = (loadTryIndex + 3) % 4;
    }
    // With a cloud copy to come, the game continues from that instead of starting anew.
    if (!IsCloudSaveAvaliable()) CreateInitialSave();
}

// Returns true only after `data` has been replaced; on failure `data` is left untouched.
bool DataSaver::TryLoadSlot(int slot) {
    const std::filesystem::path file = GetPath(slot);
    std::error_code error;
    // A missing file is no damage, so it is passed over without a warning or a rename.
    if (!std::filesystem::exists(file, error)) return false;
    std::string problem = "it cannot be read";
    if (const auto text = ReadWholeFile(file)) {
        try {
            // Parsed into a local object first, because `data` may be replaced only once the parse
            // and the check for required values have both succeeded.
            Database loaded = Database::FromJson(*text, Types());
            const auto found = FindProblem(loaded);
            if (!found) {
                data = std::make_unique<Database>(std::move(loaded));
                return true;
            }
            problem = *found;
        } catch (const DatabaseError& failure) {
            Log::Warning("Exception catch: {}", failure.what());
            problem = failure.what();
        }
    }
    // Kept for whoever wants to look into it; the game goes on with an older slot.
    std::filesystem::path aside = file;
    aside += ".damaged";
    // The rename frees the slot's name, so the next start does not try the same file again. Its
    // own failure is not acted on, and the loading goes on either way.
    std::filesystem::rename(file, aside, error);
    Log::Warning("The save {} does not serve ({}) and was set aside as {}", file.filename().string(), problem,
                 aside.filename().string());
    return false;
}

void DataSaver::CreateInitialSave() {
    Log::Info("DATA SAVER CreateInitialSave");
    // The new game is written to slot 0, so this makes the next save go to slot 1.
    SetLastSaveIndex(0);
    std::string text;
    try {
        text = Service<Content>().ReadFile(initialSave);
    } catch (const ContentError& error) {
        Log::Error("The new game's save is missing: {}", error.what());
    }
    if (!text.empty()) {
        if (const std::error_code error = WriteFileAtomically(GetPath(0), text)) {
            Log::Warning("Cannot write {}: {}", GetPath(0).string(), error.message());
        }
    }
    try {
        // The text in memory is parsed, not the file, so the new game starts even if the write
        // above failed. An incomplete save is logged but still used.
        data = std::make_unique<Database>(Database::FromJson(text, Types()));
        if (const auto problem = FindProblem(*data)) Log::Error("The new game's save is incomplete: {}", *problem);
    } catch (const DatabaseError& error) {
        Log::Error("The new game's save is damaged: {}", error.what());
        // An empty database keeps `data` non-null, which Data() and SaveData depend on.
        data = std::make_unique<Database>();
    }
    DataReady();
}

void DataSaver::DataReady() {
    Log::Info("DATA SAVER OnDatabaseLoaded DataReady");
    // Set before the event, since SaveData turns away any listener that wants to save while this
    // is false.
    dataLoaded = true;
    OnDataLoaded.Raise();
}

std::unique_ptr<Database> DataSaver::TryLoadCloudSave() const {
    if (!IsCloudSaveAvaliable()) return nullptr;
    try {
        auto cloudCopy = std::make_unique<Database>(Database::FromJson(_cloudSaveData, Types()));
        Log::Info("DATA SAVER CLOUD SAVE DATA FOUND!");
        return cloudCopy;
    } catch (const DatabaseError& error) {
        Log::Warning("The cloud copy of the save is not used: {}", error.what());
        return nullptr;
    }
}

bool DataSaver::IsCloudSaveAvaliable() const {
    // Reachability is asked anew on each call, so text that was already fetched does not count
    // while the network is away.
    return !_cloudSaveData.empty() && Service<Network>().IsReachable();
}

// Writing

void DataSaver::SaveData() {
    // Nothing is written before a load has finished, so that a slot with real progress is not
    // replaced by an unloaded state.
    if (!dataLoaded || !data) return;
    // While writes are held, any number of requests is remembered as one, which the last
    // HeldWrites carries out.
    if (writesHeld > 0) {
        writeAsked = true;
        return;
    }
    // Raised before the text is made, so that listeners can still put their state into the
    // database. They should only change values: a call of SaveData from there would enter this
    // method again.
    OnBeforeWrite.Raise();
    Log::Info("DATA SAVER : SAVE DATA");
    // The stamp has to be in the database before ToJson, as LoadData compares the copies by it.
    StampSaveTime();
    const std::string text = data->ToJson();
    // The slots are used in a circle: after 2 comes 3, and after 3 comes (3 + 1) % 4 = 0. The slot
    // written last is not touched by this write.
    const int slot = (GetLastSaveIndex() + 1) % 4;
    const std::error_code error = WriteFileAtomically(GetPath(slot), text);
    const WriteFailures::Change change = writeFailures.Note(error);
    if (error) {
        // The slots stay as they were, so the last good write is what loads; the timed save tries again.
        if (change == WriteFailures::began) {
            Log::Warning("Cannot write the save to {}: {}; the game goes on and tries again", GetPath(slot).string(),
                         error.message());
        }
        // The slot index is not advanced, so the retry by TimedSave aims at the same slot.
        needSave = true;
    } else {
        if (change == WriteFailures::ended) Log::Info("The save is written again");
        // Noted only after the file was written, so that the preference does not point to a slot
        // whose write failed.
        SetLastSaveIndex(slot);
        needSave = false;
    }
    // The cloud gets the same text and time stamp as the file, and gets it even when the local
    // write failed.
    CloudStore& cloud = Service<CloudStore>();
    if (useCloudSave && cloud.IsAvailable() && Service<Network>().IsReachable()) {
        cloud.SetString(cloudSaveKey, text);
        cloud.Synchronize();
    }
}

DataSaver::HeldWrites::~HeldWrites() {
    // Holds can be nested, and only the release that brings the count to zero writes, provided a
    // write was asked for. The count drops and the request is cleared first, so that SaveData is
    // not held back again and a later release does not repeat the write.
    if (--saver.writesHeld == 0 && std::exchange(saver.writeAsked, false)) saver.SaveData();
}

void DataSaver::TimedSave() {
    // PerformTimedSave restarts the interval while SaveData does not, so a direct save leaves the
    // timer as it was and merely clears needSave.
    if (needSave && Time::Now() - lastSaveTime >= saveTimeout) PerformTimedSave();
}

void DataSaver::PerformTimedSave() {
    OnTimedSave.Raise();
    // Set before the write, so that after a failure the next attempt waits a full saveTimeout
    // instead of following on the very next call.
    lastSaveTime = Time::Now();
    SaveData();
}

void DataSaver::WriteOrMarkPending(bool force) {
    if (force) {
        SaveData();
    } else {
        needSave = true;
    }
}

// Only the time is changed, so a user id already in the record is kept.
void DataSaver::StampSaveTime() {
    // Universal time, so that devices in different zones agree on which copy is later.
    Data().GetOrAdd<SaveInfoRecord>(Player("SAVE_INFO")).SaveTime = DateTime::UtcNow();
}

int DataSaver::GetLastSaveIndex() const {
    const int slot = Service<Preferences>().GetInt(lastSaveIndexKey, 0);
    // A stray index counts as 0 here, so the next write goes to slot 1.
    return slot >= 0 && slot < static_cast<int>(saveNames.size()) ? slot : 0;
}

void DataSaver::SetLastSaveIndex(int slot) {
    if (!Service<Preferences>().SetInt(lastSaveIndexKey, slot)) {
        Log::Warning("Cannot note which save is the newest; the next start may load an older one");
    }
}

std::filesystem::path DataSaver::GetPath(int slot) const {
    // An index out of range falls back to slot 0, which keeps the access to saveNames within
    // bounds.
    const size_t index = slot >= 0 && slot < static_cast<int>(saveNames.size()) ? static_cast<size_t>(slot) : 0;
    return World::Current().Settings().dataDir / saveNames[index];
}

// Only the four slot files go. The database in memory, the noted index and files set aside as
// ".damaged" stay.
void DataSaver::ClearLocalSave() {
    for (const std::string_view name : saveNames) {
        std::error_code error;
        std::filesystem::remove(World::Current().Settings().dataDir / name, error);
        if (error) Log::Warning("Exception catch: {}", error.message());
    }
}

void DataSaver::ClearCloudSave() {
    CloudStore& cloud = Service<CloudStore>();
    cloud.RemoveKey(cloudSaveKey);
    // The store itself serves as the subscriber's identity, so the callback can remove itself
    // after one answer without touching this object's own subscription.
    cloud.OnSynchronizeComplete.Subscribe(&cloud, [&cloud](bool) {
        Log::Info("DATA SAVER SYNCHRONIZED DELETE");
        cloud.OnSynchronizeComplete.Unsubscribe(&cloud);
    });
    cloud.Synchronize();
}

// The accessors reach the database through here, so calling one before the load throws a
// DatabaseError instead of following a null pointer.
Database& DataSaver::Data() const {
    if (!data) throw DatabaseError("the save is not loaded yet");
    return *data;
}

// Currencies and progress

float DataSaver::GetDollars() const {
    return Data().Get<float>(Player(dollarsField));
}

void DataSaver::IncreaseDollars(float add) {
    // A NaN would pass through the clamp below and stay in the balance for good, so such a change
    // is refused and nothing is written.
    if (!std::isfinite(add)) {
        Log::Error("Dollars cannot change by {}", add);
        return;
    }
    float& dollars = Data().Get<float>(Player(dollarsField));
    // A balance of 5 with -8 added ends at 0, and a sum too large for a float ends at the largest
    // finite value.
    dollars = std::clamp(dollars + add, 0.0f, std::numeric_limits<float>::max());
    SaveData();
}

void DataSaver::DecreaseDollars(float min) {
    // `min` is the amount to take away, not a lower limit. The checks and the write are those of
    // IncreaseDollars.
    IncreaseDollars(-min);
}

int DataSaver::GetPremium() const {
    return Data().Get<int>(Player(premiumField));
}

void DataSaver::IncreasePremium(int toadd) {
    int& premium = Data().Get<int>(Player(premiumField));
    premium = Saturated(int64_t{premium} + toadd);
    SaveData();
}

void DataSaver::DecreasePremium(int tomin) {
    int& premium = Data().Get<int>(Player(premiumField));
    // 3 minus 5 gives -2, which becomes 0. The subtraction runs in 64 bits, so a very large amount
    // cannot wrap round to a positive balance.
    premium = std::max(0, Saturated(int64_t{premium} - tomin));
    SaveData();
}

// The field must be one of the required integers, as Get has no default. Without `write` the
// change stays in memory and does not set needSave, so it reaches the file with the next save that
// something else starts.
void DataSaver::Increment(const char* value, bool write) {
    int& count = Data().Get<int>(Player(value));
    count = Saturated(int64_t{count} + 1);
    if (write) SaveData();
}

int DataSaver::GetCheckouts() const {
    return Data().Get<int>(Player(checkoutsField));
}

void DataSaver::IncreaseCheckouts() {
    Increment(checkoutsField, true);
}

int DataSaver::GetExperience() const {
    return Data().Get<int>(Player(experienceField));
}

void DataSaver::IncreaseExperience(bool save) {
    Increment(experienceField, save);
}

int DataSaver::GetStoreLevel() const {
    return Data().Get<int>(Player(storeLevel));
}

void DataSaver::IncreaseStoreLevel() {
    Increment(storeLevel, true);
}

int DataSaver::GetTutorialStep() const {
    return Data().Get<int>(Player(tutorialField));
}

void DataSaver::IncreaseTutorialStep() {
    Increment(tutorialField, true);
}

int DataSaver::GetStoreEnlargements() const {
    return Data().Get<int>(Player(storeEnlargements));
}

void DataSaver::IncreaseStoreEnlargements() {
    Increment(storeEnlargements, true);
}

int DataSaver::GetGameRuns() const {
    return Data().Get<int>(Player(gameRuns));
}

void DataSaver::IncreaseGameRuns() {
    Increment(gameRuns, true);
}

int DataSaver::GetOrdersDone() const {
    return Data().Get<int>({orders, doneOrdersKey});
}

void DataSaver::IncreaseOrders(int val) {
    int& done = Data().Get<int>({orders, doneOrdersKey});
    done = Saturated(int64_t{done} + val);
    SaveData();
}

int DataSaver::GetConversionValue() {
    // Reading adds the value when the save lacks it, which is why this getter is not const.
    return Data().GetOrAdd<int>(Player(conversionV));
}

void DataSaver::SetConversionValue(int cv, bool save) {
    Data().GetOrAdd<int>(Player(conversionV)) = cv;
    if (save) SaveData();
}

// Prices and licences

float DataSaver::GetPrice(const char* value, int id) const {
    const StringDictionary& prices = Data().Get<StringDictionary>(Player(value));
    const auto found = prices.find(std::to_string(id));
    // A missing price reads as 0, so a caller cannot tell it from a price that was set to 0.
    if (found == prices.end()) return 0;
    // Written in the invariant form; an older text may follow the device's region.
    const auto price = ParseNumber(found->second, Culture::Invariant);
    return price ? *price : ParseNumber(found->second, Culture::Current).value_or(0);
}

void DataSaver::SetPrice(const char* value, int id, float price) {
    // The old price stays and nothing is written.
    if (!std::isfinite(price)) {
        Log::Error("A price cannot be {}", price);
        return;
    }
    // The key is the plain decimal id, formed exactly as in GetPrice; a price already there is
    // replaced.
    Data().Get<StringDictionary>(Player(value))[std::to_string(id)] = FormatNumber(price, Culture::Invariant);
    SaveData();
}

float DataSaver::GetProductPrice(int productId) const {
    return GetPrice(productPrices, productId);
}

void DataSaver::SetProductPrice(int productId, float val) {
    SetPrice(productPrices, productId, val);
}

float DataSaver::GetTattooPrice(int tattooId) const {
    return GetPrice(tattooPrices, tattooId);
}

void DataSaver::SetTattooPrice(int tattooId, float val) {
    SetPrice(tattooPrices, tattooId, val);
}

void DataSaver::Unlock(const char* value, int id) {
    IntList& unlocked = Data().Get<IntList>(Player(value));
    // An id enters the list once. Unlocking it again changes nothing but still writes the save.
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) unlocked.push_back(id);
    SaveData();
}

const std::vector<int>& DataSaver::GetUnlockedLicenses() const {
    // This refers into the database and is no copy: a later unlock may move the elements, and
    // another load replaces the database they lie in.
    return Data().Get<IntList>(Player(licenses));
}

bool DataSaver::IsLicenseUnlocked(int id) const {
    const IntList& unlocked = GetUnlockedLicenses();
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

void DataSaver::SetLicenseUnlocked(int id) {
    Unlock(licenses, id);
}

const std::vector<int>& DataSaver::GetUnlockedTattoosLicenses() const {
    return Data().Get<IntList>(Player(tattoosLicenses));
}

bool DataSaver::IsTattoosLicenseUnlocked(int id) const {
    const IntList& unlocked = GetUnlockedTattoosLicenses();
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

void DataSaver::SetTattoosLicenseUnlocked(int id) {
    Unlock(tattoosLicenses, id);
}

bool DataSaver::IsVehicleLicenseUnlocked(int /*licenseId*/) const {
    // Callers must not come here at all: both vehicle methods throw rather than answer false or
    // ignore the request.
    throw std::logic_error("the save holds no vehicle licences");
}

void DataSaver::SetVehicleLicenseUnlocked(int /*licenseId*/) {
    throw std::logic_error("the save holds no vehicle licences");
}

// The day and other state

int DataSaver::GetDayNumber() const {
    return Data().Get<int>(Player(dayNumberField));
}

// This setter, like those for the day time and the open shop, changes memory only. It neither
// writes nor sets needSave.
void DataSaver::SetDayNumber(int day) {
    Data().Get<int>(Player(dayNumberField)) = day;
}

float DataSaver::GetDayTime() const {
    return Data().Get<float>(Player(dayTimeField));
}

void DataSaver::SetDayTime(float seconds) {
    // A time that is not finite is ignored, and the previous one stays.
    if (std::isfinite(seconds)) Data().Get<float>(Player(dayTimeField)) = seconds;
}

bool DataSaver::GetShopOpen() const {
    return Data().Get<bool>(Player(shopOpen));
}

void DataSaver::SetShopOpen(bool open) {
    Data().Get<bool>(Player(shopOpen)) = open;
}

void DataSaver::SaveExitTime() {
    // The 64-bit binary form is stored as decimal text, which GetLastCloseTime parses back.
    Data().Add<std::string>(Player(closeTime), std::to_string(DateTime::Now().ToBinary()));
}

DateTime DataSaver::GetLastCloseTime() const {
    if (const std::string* text = Data().Find<std::string>(Player(closeTime))) {
        int64_t binary = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), binary);
        // The whole text must be a number; one with anything behind it counts as unreadable.
        if (error == std::errc{} && end == text->data() + text->size()) {
            if (const auto time = DateTime::FromBinary(binary)) return *time;
        }
    }
    // A missing or unreadable time is answered with the present, so that the time away comes out
    // as about zero.
    return DateTime::Now();
}

int DataSaver::GetReviewAsks() const {
    return Data().Get<int>(Player(review));
}

void DataSaver::IncreaseReviewAsks() {
    Increment(review, false);
}

int DataSaver::GetDoneTattoosCount() const {
    // This count is not among the required values, so it is read with Find, and a save without it
    // counts as 0.
    const int* count = Data().Find<int>(Player(doneTattoosCount));
    return count ? *count : 0;
}

void DataSaver::IncreaseDoneTattoosCount() {
    int& count = Data().GetOrAdd<int>(Player(doneTattoosCount));
    count = Saturated(int64_t{count} + 1);
}

IncomeBonusRecord DataSaver::GetIncomeBonusData() const {
    // Looks at `data` directly, so this may be called before the load, when Data() would throw.
    const IncomeBonusRecord* bonus = data ? data->Find<IncomeBonusRecord>(Player("INCOME_BONUS")) : nullptr;
    return bonus ? *bonus : IncomeBonusRecord{};
}

void DataSaver::SetIncomeBonus(DateTime endDate, float percentage) {
    Data().Add(Player("INCOME_BONUS"), IncomeBonusRecord{endDate, percentage});
}

QuestRecord& DataSaver::GetQuestsData() {
    // The caller gets the stored record itself and changes it in place, which does not mark the
    // save as changed. Settings() works the same way.
    return Data().GetOrAdd<QuestRecord>(Player("QUESTS"));
}

void DataSaver::SetSaveInfo(DateTime time, std::string userId) {
    // The whole record is replaced, user id included. The time given here lasts until the next
    // SaveData stamps its own.
    Data().Add(Player("SAVE_INFO"), SaveInfoRecord{time, std::move(userId)});
}

SettingsRecord& DataSaver::Settings() {
    return Data().GetOrAdd<SettingsRecord>(Player(settings));
}

// Numbered records

template <class Record>
std::vector<Record> DataSaver::LoadNumbered(EntryKey entry, std::string_view prefix, ValueKey counter) const {
    // The counter is an upper limit: with counter 3 and the keys 0, 2 and 5, records 0 and 2 are
    // returned. A missing counter returns nothing.
    const int* stated = Data().Find<int>(counter);
    const int count = stated ? *stated : 0;
    // The counter may be damaged, so the entry's own keys are walked rather than every number below it.
    std::vector<std::pair<int, const Record*>> found;
    for (const auto& [name, value] : Data().Values(entry)) {
        const auto number = NumberIn(name, prefix);
        if (!number || *number >= count) continue;
        // A value of another type under a numbered key is skipped, so one bad record does not cost
        // the others.
        if (const Record* record = value->template As<Record>()) found.emplace_back(*number, record);
    }
    // Sorted by number because the order within the entry need not be numeric; as text, 10 comes
    // before 2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Record> records;
    // After a gap, a record's place in the result differs from its number.
    for (const auto& [number, record] : found) records.push_back(*record);
    return records;
}

std::optional<int> DataSaver::NextFreeNumber(const NumberedTable& kind) const {
    const EntryKey entry = EntryOf(kind);
    const int* counter = Data().Find<int>({entry, kind.counter});
    // With counter 2 and records 0 to 3 present, 2 and 3 are found taken and 4 is returned. A
    // negative counter starts at 0.
    int number = counter ? std::max(*counter, 0) : 0;
    // A counter that fell behind its records must not hand out a number twice.
    while (number < INT_MAX && Data().Has({entry, Numbered(kind.prefix, number)})) ++number;
    // INT_MAX is not given out, because the counter must be able to hold the number plus one.
    if (number == INT_MAX) return std::nullopt;
    return number;
}

template <class Record>
void DataSaver::SaveFurniture(const NumberedTable& kind, int& furnitureId, const Record& given, bool refreshType,
                              bool force) {
    Database& database = Data();
    const EntryKey entry = EntryOf(kind);
    // A negative id means that the piece has not been saved yet. The id is passed by reference, so
    // the caller learns the number assigned below and must hand it in again next time.
    Record* stored = furnitureId < 0 ? nullptr : database.Find<Record>({entry, Numbered(kind.prefix, furnitureId)});
    if (stored) {
        stored->FurnitureIndex = furnitureId;
        stored->FurniturePosition = given.FurniturePosition;
        stored->FurnitureRotation = given.FurnitureRotation;
        // Only other furniture asks for this; shelves and decorations keep the type stored at
        // first.
        if (refreshType) stored->FurnitureTypeId = given.FurnitureTypeId;
        // Decided at compile time: record types without a Products member leave this line out.
        if constexpr (requires { stored->Products; }) stored->Products = given.Products;
    } else {
        if (furnitureId < 0) {
            const auto number = NextFreeNumber(kind);
            if (!number) {
                Log::Error("The save has no number left for another piece in \"{}\"", kind.table);
                return;
            }
            furnitureId = *number;
        }
        // A piece whose record has gone, as from a damaged save, gets it back under its own number.
        Record record = given;
        // The index inside the record must equal the number in its key, whatever the caller had
        // filled in.
        record.FurnitureIndex = furnitureId;
        database.Add<Record>({entry, Numbered(kind.prefix, furnitureId)}, record);
        int& counter = database.GetOrAdd<int>({entry, kind.counter});
        // The counter only grows here: piece 2 coming back with counter 5 leaves 5, while a new
        // piece 5 makes it 6. The check keeps the addition from overflowing.
        if (furnitureId < INT_MAX) counter = std::max(counter, furnitureId + 1);
    }
    WriteOrMarkPending(force);
}

void DataSaver::SaveShelf(int& furnitureId, const ShelfRecord& record, bool force) {
    SaveFurniture(shelves, furnitureId, record, false, force);
}

void DataSaver::SaveDecoration(int& furnitureId, const FurnitureRecord& record, bool force) {
    DecorationRecord decoration;
    // Only the part shared with FurnitureRecord is copied; anything a DecorationRecord adds keeps
    // its default.
    static_cast<FurnitureRecord&>(decoration) = record;
    SaveFurniture(decorations, furnitureId, decoration, false, force);
}

void DataSaver::SaveOtherFurniture(int& furnitureId, const FurnitureRecord& record, bool force) {
    SaveFurniture(otherFurniture, furnitureId, record, true, force);
}

std::vector<ShelfRecord> DataSaver::LoadShelves() const {
    return LoadNumbered<ShelfRecord>(EntryOf(shelves), shelves.prefix, {EntryOf(shelves), shelves.counter});
}

std::vector<DecorationRecord> DataSaver::DecorationsToLoad() const {
    return LoadNumbered<DecorationRecord>(EntryOf(decorations), decorations.prefix,
                                          {EntryOf(decorations), decorations.counter});
}

std::vector<FurnitureRecord> DataSaver::OtherFurnitureToLoad() const {
    return LoadNumbered<FurnitureRecord>(EntryOf(otherFurniture), otherFurniture.prefix,
                                         {EntryOf(otherFurniture), otherFurniture.counter});
}

template <class Record>
void DataSaver::RemoveNumbered(const NumberedTable& kind, int& furnitureId, Event<int>& removed) {
    Database& database = Data();
    const EntryKey entry = EntryOf(kind);
    // Without a stored record the caller's id is left alone, no event is raised and nothing is
    // written.
    if (furnitureId < 0 || !database.Has({entry, Numbered(kind.prefix, furnitureId)})) return;
    // The caller's id becomes -1, which SaveFurniture takes as a new piece, so the old number has
    // to be kept for the steps below.
    const int dropped = std::exchange(furnitureId, -1);
    database.Remove({entry, Numbered(kind.prefix, dropped)});

    // Every later record moves down by one, so that the numbers stay without a hole.
    const int* counter = database.Find<int>({entry, kind.counter});
    // The numbers are collected first, because the loop that moves the records adds and removes
    // keys in the entry being walked.
    std::vector<int> numbers;
    for (const auto& [name, value] : database.Values(entry)) {
        const auto number = NumberIn(name, kind.prefix);
        // The same conditions as in LoadNumbered, so records that loading would ignore are not
        // renumbered.
        if (number && (!counter || *number < *counter) && value->template As<Record>()) numbers.push_back(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    int next = 0;
    // With records 0 to 4 and 2 dropped, 3 moves to 2 and 4 to 3, and `next` ends at 4, the new
    // counter. Going upwards matters: each target has been vacated before a record moves into it.
    for (const int number : numbers) {
        if (number > dropped) {
            Record record = database.Get<Record>({entry, Numbered(kind.prefix, number)});
            database.Remove({entry, Numbered(kind.prefix, number)});
            record.FurnitureIndex = number - 1;
            database.Add<Record>({entry, Numbered(kind.prefix, number - 1)}, record);
            next = number;
        } else {
            next = number + 1;
        }
    }
    database.Add<int>({entry, kind.counter}, next);
    // Raised once the records have moved. Whoever still holds a number above the dropped one must
    // lower it by one, since its record now lies there.
    removed.Raise(dropped);
    SaveData();
}

void DataSaver::RemoveShelf(int& furnitureId) {
    RemoveNumbered<ShelfRecord>(shelves, furnitureId, OnShelfRemoved);
}

void DataSaver::RemoveDecoration(int& furnitureId) {
    RemoveNumbered<DecorationRecord>(decorations, furnitureId, OnDecorationRemoved);
}

// Whole lists

void DataSaver::SaveCardboxes(const std::vector<CardboxRecord>& cards, bool force) {
    Database& database = Data();
    const EntryKey entry = EntryOf(cardboxes);
    // Removing the whole entry makes sure that a shorter list leaves no old boxes behind. The
    // counter lies in the same entry, so it has to be added again afterwards.
    database.RemoveEntry(entry);
    database.Add<int>({entry, cardboxes.counter}, static_cast<int>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) {
        database.Add(ValueKey{entry, Numbered(cardboxes.prefix, static_cast<int>(i))}, cards[i]);
    }
    WriteOrMarkPending(force);
}

std::vector<CardboxRecord> DataSaver::LoadCardboxes() const {
    return LoadNumbered<CardboxRecord>(EntryOf(cardboxes), cardboxes.prefix, {EntryOf(cardboxes), cardboxes.counter});
}

void DataSaver::SaveOrders(const std::vector<OrderRecord>& lines, bool force) {
    Database& database = Data();
    // Only the list entry goes; the counter below lies elsewhere and is overwritten.
    database.RemoveEntry(ordersList);
    database.Add<int>({orders, CurrentOrdersNumber}, static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        database.Add(ValueKey{ordersList, Numbered(orderKey, static_cast<int>(i))}, lines[i]);
    }
    WriteOrMarkPending(force);
}

std::vector<OrderRecord> DataSaver::LoadOrders() const {
    return LoadNumbered<OrderRecord>(ordersList, orderKey, {orders, CurrentOrdersNumber});
}

void DataSaver::SaveActiveStoreServices(const std::vector<ActiveStoreServiceRecord>& services, bool force) {
    Database& database = Data();
    // An empty list leaves counter 0 and no records, which loads as an empty list again.
    database.RemoveEntry(storeServicesList);
    database.Add<int>({storeServices, activeStoreServicesNumber}, static_cast<int>(services.size()));
    for (size_t i = 0; i < services.size(); ++i) {
        database.Add(ValueKey{storeServicesList, Numbered(activeStoreServiceKey, static_cast<int>(i))}, services[i]);
    }
    WriteOrMarkPending(force);
}

std::vector<ActiveStoreServiceRecord> DataSaver::LoadActiveStoreServices() const {
    return LoadNumbered<ActiveStoreServiceRecord>(storeServicesList, activeStoreServiceKey,
                                                  {storeServices, activeStoreServicesNumber});
}

// The warehouse

void DataSaver::CheckIfWarehouseTableExistsElseCreateNew() {
    // Runs before each warehouse access, as the table is not among the required values. This
    // relies on AddTable leaving an existing table and its stock alone.
    Data().AddTable(warehouseTable);
}

std::vector<WarehouseProductRecord> DataSaver::WarehouseRecords(const char* entry) {
    CheckIfWarehouseTableExistsElseCreateNew();
    std::vector<WarehouseProductRecord> records;
    for (const auto& [name, value] : Data().Values({warehouseTable, entry})) {
        if (const auto* record = value->As<WarehouseProductRecord>()) records.push_back(*record);
    }
    return records;
}

// Changes memory only; the caller has to see to the write. The same holds for RemoveFromWarehouse.
void DataSaver::AddToWarehouse(const char* entry, const char* prefix, int id, int count) {
    CheckIfWarehouseTableExistsElseCreateNew();
    Database& database = Data();
    const std::string key = Numbered(prefix, id);
    int stock = 0;
    for (const auto& [name, value] : database.Values({warehouseTable, entry})) {
        const auto* record = value->As<WarehouseProductRecord>();
        // Matched by the id in the record, not by key, since a record may lie under another name.
        // With 4 stored under such a name and 3 added, the old record goes and 7 is stored under
        // the proper key.
        if (record && record->ProductId == id) {
            stock = record->ProductCount;
            // A record under its own name is replaced where it stands, so that the stock keeps its order.
            if (name != key) database.Remove({{warehouseTable, entry}, std::string(name)});
            // The walk has to end here, as the entry may just have changed.
            break;
        }
    }
    database.Add(ValueKey{{warehouseTable, entry}, key}, WarehouseProductRecord{id, Saturated(int64_t{stock} + count)});
}

void DataSaver::RemoveFromWarehouse(const char* entry, const char* prefix, int id, int count) {
    CheckIfWarehouseTableExistsElseCreateNew();
    Database& database = Data();
    for (const auto& [name, value] : database.Values({warehouseTable, entry})) {
        const auto* record = value->As<WarehouseProductRecord>();
        if (!record || record->ProductId != id) continue;
        // Worked out before Remove, after which `record` must not be used. From a stock of 5,
        // taking 2 leaves 3, and taking 8 gives -3, which removes the record.
        const int left = Saturated(int64_t{record->ProductCount} - count);
        const std::string key = Numbered(prefix, id);
        if (left <= 0 || name != key) database.Remove({{warehouseTable, entry}, std::string(name)});
        // A positive rest is stored under the proper key, even if the record was found under
        // another name.
        if (left > 0) database.Add(ValueKey{{warehouseTable, entry}, key}, WarehouseProductRecord{id, left});
        // Only the first record with this id is reduced. An id that is not in stock changes
        // nothing.
        return;
    }
}

std::vector<WarehouseProductRecord> DataSaver::GetWarehouseProducts() {
    return WarehouseRecords(warehouseProductsDataField);
}

void DataSaver::AddWarehouseProduct(int productId, int countToAdd) {
    AddToWarehouse(warehouseProductsDataField, warehouseProductKey, productId, countToAdd);
}

void DataSaver::RemoveWarehouseProduct(int productId, int countToRemove) {
    RemoveFromWarehouse(warehouseProductsDataField, warehouseProductKey, productId, countToRemove);
}

std::vector<WarehouseProductRecord> DataSaver::GetWarehouseFurniture() {
    return WarehouseRecords(warehouseFurnitureDataField);
}

void DataSaver::AddWarehouseFurniture(int furnitureId, int countToAdd) {
    // The furniture id goes into the record's ProductId, as both kinds share one record type.
    // Separate entries keep a product and a piece of furniture with the same id apart.
    AddToWarehouse(warehouseFurnitureDataField, warehouseFurnitureKey, furnitureId, countToAdd);
}

void DataSaver::RemoveWarehouseFurniture(int furnitureId, int countToRemove) {
    RemoveFromWarehouse(warehouseFurnitureDataField, warehouseFurnitureKey, furnitureId, countToRemove);
}

}  // namespace ink
