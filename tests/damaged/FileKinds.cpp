/*
 * Damages one of the files the game reads at start-up and demands that the game copes: it must log
 * no fault, report a file it rejects and go on with something usable. A case prepares a fresh
 * folder, writes a mutated copy of good text, boots a world on it and returns a short outcome, or
 * throws Failure. A mutation may leave a file valid, so the checks depend on what the damaged
 * bytes still say. Files are written before the boot that reads them, and the LogLines object
 * exists before that boot, so it catches the messages of loading. FileKinds lists the cases by
 * name, while BootWithDamage plays the whole game, restart included, with one damaged file among
 * good ones.
 */
#include "FileKinds.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/content/Template.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/save/DataSaver.h"
#include "orvex/Orvex.h"
#include "orvex/OrvexSettings.h"
#include "orvex/ServicesSettings.h"
#include "orvex/content/LocalContent.h"
#include "providers/ServiceRecord.h"

namespace ink::damaged {
namespace {

using orvex::Content::LocalContent;

// The message is built before the call even when the condition holds, so its expression must be
// valid in the passing case too. A call to front() on a list that may be empty needs a guard or a
// direct throw instead.
void Demand(bool holds, const std::string& what) {
    if (!holds) throw Failure(what);
}

// Throws directly rather than through Demand, because front() may only be called once the list is
// known to hold something.
void NoFaults(const LogLines& log) {
    if (!log.faults.empty()) throw Failure("a fault was logged: " + log.faults.front());
}

/// Writes a damaged copy of the good text as the file; gives the damaged bytes.
std::string PutDamaged(const std::filesystem::path& file, const std::string& good, Format format, Mutator& mutator,
                       std::string& how) {
    // The damaged text is returned as well as written, so that a case can later compare files with
    // it byte for byte or work out for itself whether it is still readable.
    std::string damaged = mutator.Mutate(good, format, how);
    Write(file, damaged);
    return damaged;
}

/// Everything that the game's start-up reads from a loaded save, so that a damaged value shows where it is used.
void ReadLikeTheGame(DataSaver& saver) {
    (void)saver.GetDollars();
    (void)saver.GetPremium();
    (void)saver.GetTutorialStep();
    (void)saver.GetDayTime();
    (void)saver.LoadShelves();
    (void)saver.DecorationsToLoad();
    (void)saver.OtherFurnitureToLoad();
    (void)saver.LoadCardboxes();
    (void)saver.LoadOrders();
    (void)saver.LoadActiveStoreServices();
    (void)saver.GetWarehouseProducts();
    (void)saver.GetWarehouseFurniture();
    (void)saver.GetQuestsData();
    (void)saver.GetLastCloseTime();
    (void)saver.GetIncomeBonusData();
    (void)saver.GetRotationSensitivity();
    (void)saver.GetProductPrice(1);
    (void)saver.GetTattooPrice(1);
    (void)saver.IsLicenseUnlocked(1);
}

/// The save loaded in a new world on the folder, with the log of its loading.
struct Loaded {
    // Members are initialised in the order of their declaration: the log first, so that it hears
    // the boot, then the world, then the list that LoadSave fills, and last the reference to the
    // saver. Moving one of them changes what is ready when the next needs it.
    Loaded(const Bench& bench, const std::filesystem::path& data) : world(bench.Boot(data)), saver(LoadSave(spawned)) {
        NoFaults(log);
    }

    LogLines log;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<Template>> spawned;
    DataSaver& saver;
};

/// What a write of the loaded save must give on the next start: the same save, one dollar richer.
void WritesBackWhatItLoaded(const Bench& bench, const std::filesystem::path& data, Loaded& first) {
    // Read before the increase, because the expected amount is worked out from it below.
    const float before = first.saver.GetDollars();
    first.saver.IncreaseDollars(1);
    // Ends the first world before a second one boots on the same folder. The saver of `first` is
    // not used after this.
    first.world.reset();
    const Loaded again(bench, data);
    Demand(!again.log.Has("does not serve"), "the save that the game wrote after loading does not load: " +
                                                 (again.log.lines.empty() ? std::string() : again.log.lines.front()));
    const float after = again.saver.GetDollars();
    // The expected amount is not below zero: 222 gives 223, while a damaged -5 gives -4 and so 0.
    // An infinite amount stays as it was, since adding one does not change it.
    const float expected = std::isfinite(before + 1) ? std::max(before + 1, 0.0f) : before;
    // NaN is unequal even to itself, so a save that held it needs its own test.
    Demand(after == expected || (std::isnan(before) && std::isnan(after)),
           "the dollars came back as " + std::to_string(after) + " instead of " + std::to_string(expected));
}

// The save: slot 0 an older good save, slot 1 the newest, one of them damaged.
std::string SaveCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("save");
    const std::string& base = mutator.Below(2) ? bench.corpus.save : bench.corpus.stocked;
    // The second argument is the dollars, which tell the slots apart later: 111 means the older
    // save was loaded, 222 the newest.
    const std::string older = SaveWith(base, 111, 1, 0);
    const std::string newest = SaveWith(base, 222, 2, 60);
    const bool newestDamaged = mutator.Below(3) != 0;  // two cases of three
    const std::string damaged = mutator.Mutate(newestDamaged ? newest : older, Format::Json, how);
    Write(data / "save", newestDamaged ? older : damaged);
    Write(data / "save_1", newestDamaged ? damaged : newest);
    // Index 1 stands for save_1, so the loader is pointed at the newest slot, whether that one is
    // damaged or not.
    Write(data / "preferences.json", R"({"DataSaver.LastSaveIndexKey": 1})");

    Loaded load(bench, data);
    const LogLines& log = load.log;
    DataSaver& saver = load.saver;
    const float loaded = saver.GetDollars();
    // Judged from the damaged bytes themselves. If they still form a good save, the dollars may
    // have been altered by the damage, so no amount is demanded in that case.
    const bool good = IsGoodSave(damaged);
    std::string outcome;
    if (!newestDamaged) {
        Demand(loaded == 222, "a damaged older slot changed what the newest loads");
        Demand(Read(data / "save") == damaged, "a damaged older slot was touched though the newest served");
        outcome = "newest loaded";
    } else if (good) {
        outcome = "damage still a save";
    } else {
        Demand(loaded == 111, "a damaged newest slot did not fall back to the older one but gave " +
                                  std::to_string(loaded) + " dollars");
        // Falling back must not destroy anything: the rejected slot is reported and its exact
        // bytes stay under a new name.
        Demand(log.Has("save_1 does not serve"), "a damaged slot was set aside without a message");
        Demand(Read(data / "save_1.damaged") == damaged, "the damaged slot was not kept aside as it was");
        outcome = "fell back";
    }
    // A save can load and still hold odd values, so the getters are run in all three outcomes, not
    // only after a fall back.
    ReadLikeTheGame(saver);
    if (newestDamaged) {
        Demand(Read(data / "save") == older, "the older good slot changed while loading");
    }
    WritesBackWhatItLoaded(bench, data, load);
    // Checked again after a write, because after a fall back the game plays from slot 0 and must
    // still write its progress elsewhere, keeping that good save.
    if (newestDamaged) Demand(Read(data / "save") == older, "the older good slot was overwritten");
    return outcome;
}

// The preferences, which name the newest slot: three good slots, the newest the last.
std::string PreferencesCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("preferences");
    for (int slot = 0; slot < 3; ++slot) {
        // Slots 0, 1 and 2 hold 10, 20 and 30 dollars with last arguments of 0, 60 and 120. The
        // dollars identify the slot that was loaded, and the last argument makes slot 2 the
        // newest.
        Write(data / DataSaver::saveNames[slot], SaveWith(bench.corpus.save, 10.0f * (slot + 1), 1, slot * 60));
    }
    const std::string damaged =
        PutDamaged(data / "preferences.json", bench.corpus.preferences, Format::Json, mutator, how);

    Loaded load(bench, data);
    const LogLines& log = load.log;
    DataSaver& saver = load.saver;
    const float loaded = saver.GetDollars();
    // Damaged preferences that can still be read may name another slot, so any of the three
    // amounts is accepted here; the stricter demand follows for unreadable ones.
    Demand(loaded == 10 || loaded == 20 || loaded == 30, "no slot loaded: " + std::to_string(loaded));
    // Whatever the file says, the three slots are good, so nothing of them may be set aside.
    for (int slot = 0; slot < 3; ++slot) {
        Demand(!std::filesystem::exists(data / (std::string(DataSaver::saveNames[slot]) + ".damaged")),
               "a good slot was set aside");
    }
    // With exceptions turned off, a failed parse gives a discarded value, which is no object, so
    // the items are not looked at. An empty object counts as readable, but one value such as 1.5
    // or a nested list makes the whole file unreadable.
    const auto parsed = nlohmann::json::parse(damaged, nullptr, false);
    const bool readable = parsed.is_object() && std::ranges::all_of(parsed.items(), [](const auto& item) {
                              return item.value().is_number_integer() || item.value().is_string();
                          });
    std::string outcome = "taken";
    if (!readable) {
        Demand(log.Has("is damaged and was set aside"), "damaged preferences were read without a message");
        // Without the noted index the loader has to find the newest slot from the saves
        // themselves, which is slot 2 with its 30 dollars.
        Demand(loaded == 30,
               "with the preferences lost, an older slot loaded: " + std::to_string(loaded) + " dollars instead of 30");
        outcome = "set aside";
    }
    WritesBackWhatItLoaded(bench, data, load);
    return outcome;
}

/// Starts the services library in the current world and runs frames until it has finished, and some more.
bool StartServices(const std::string& appKey, int& completions) {
    // Needs a booted world, and `completions` at zero, since the loop below stops as soon as it is
    // not. If 1200 frames pass without an end, the count stays zero and the result false.
    bool result = false;
    Trackable listener;
    // Subscribed before Initialize, so that a completion during that call is counted too.
    orvex::Orvex::OnInitializationCompleted.Subscribe(&listener, [&](bool success) {
        ++completions;
        result = success;
    });
    orvex::Orvex::Initialize(appKey, false);
    for (int frame = 0; frame < 1200 && completions == 0; ++frame) World::Current().RunFrame();
    // The extra frames give a wrong second completion time to show up; the callers demand a count
    // of exactly one.
    RunFrames(30);
    // The callback holds references to locals of this function, so it must be gone before they
    // are.
    orvex::Orvex::OnInitializationCompleted.Unsubscribe(&listener);
    return result;
}

// The bundled configuration, read along the path a server's answer takes.
std::string ConfigCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("config-data");
    const std::filesystem::path content = bench.Fresh("config-content");
    // The damaged file lies in a content folder of its own, which is handed to the boot below, so
    // the shared content is not touched.
    PutDamaged(content / "services" / bench.corpus.appKey / "config.json", bench.corpus.config, Format::Json, mutator,
               how);
    LogLines log;
    auto world = bench.Boot(data, {content});
    int completions = 0;
    const bool parsed = StartServices(bench.corpus.appKey, completions);
    NoFaults(log);
    Demand(completions == 1, "the services finished " + std::to_string(completions) + " times");
    // Rejecting the file is allowed, but not in silence.
    if (!parsed) Demand(!log.lines.empty(), "a configuration that was not taken left no message");
    return parsed ? "taken" : "default behaviour";
}

// The configuration kept from the last run, used when the download fails.
std::string BackupCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("backup");
    const std::string damaged = mutator.Mutate(bench.corpus.config, Format::Json, how);
    // The address template points to a path meant not to exist, so that the download fails and the
    // kept copy is what remains to be used.
    Write(data / "services.json", R"({"configUrlTemplate": "bundled:/services/nowhere/{0}.json"})");
    nlohmann::json preferences = nlohmann::json::parse(bench.corpus.preferences);
    preferences[orvex::OrvexSettings::ConfigPrefsKey] = damaged;
    // The mutated text may not be valid UTF-8, on which dump would throw by default. The replace
    // handler puts U+FFFD in place of the bad bytes instead.
    Write(data / "preferences.json", preferences.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    LogLines log;
    auto world = bench.Boot(data);
    // Read back from the preferences rather than taken from `damaged`, because replaced bytes can
    // make the two differ.
    const std::string kept = Service<Preferences>().GetString(orvex::OrvexSettings::ConfigPrefsKey);
    int completions = 0;
    const bool parsed = StartServices(bench.corpus.appKey, completions);
    NoFaults(log);
    Demand(completions == 1, "the services finished " + std::to_string(completions) + " times");
    Demand(Service<Preferences>().GetString(orvex::OrvexSettings::ConfigPrefsKey) == kept,
           "the backup changed though nothing was downloaded");
    if (!parsed) Demand(log.Has("couldn't"), "a backup that was not taken left no message");
    return parsed ? "taken" : "default behaviour";
}

// The content store.
std::string StoreCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("store");
    const std::string damaged =
        PutDamaged(data / LocalContent::fileName, bench.corpus.store, Format::Store, mutator, how);
    LogLines log;
    auto world = bench.Boot(data);
    std::string outcome;
    {
        LocalContent store;
        NoFaults(log);
        // Decodes the same bytes independently of the store object, to know whether that object
        // should hold assets or be empty.
        const LocalContent::Decoded decoded = LocalContent::Decode(damaged);
        if (decoded.problem == LocalContent::Decoded::Problem::None) {
            // Bytes that decode without a problem must encode to exactly the same bytes, so a
            // change that the decoder accepts but drops is caught.
            Demand(LocalContent::Encode(store.Assets()) == damaged, "a store that read does not write back the same");
            outcome = "read";
        } else {
            Demand(store.Assets().empty(), "a store that did not read gave assets");
            Demand(log.Has("Couldn't"), "a damaged store left no message");
            outcome = "empty";
        }
    }
    // The library then stores the bundled content again over it.
    int completions = 0;
    // The result is ignored: with a damaged store it matters only that the services finish once
    // and leave a file that decodes.
    StartServices(bench.corpus.appKey, completions);
    NoFaults(log);
    Demand(completions == 1, "the services finished " + std::to_string(completions) + " times");
    Demand(LocalContent::Decode(Read(data / LocalContent::fileName)).problem == LocalContent::Decoded::Problem::None,
           "the store was not whole after the services ran");
    return outcome;
}

// The deployment's settings beside the player's files.
std::string SettingsCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("settings");
    PutDamaged(data / "services.json", bench.corpus.settings, Format::Json, mutator, how);
    LogLines log;
    auto world = bench.Boot(data);
    const orvex::ServicesSettings settings;
    NoFaults(log);
    // A baseline made from the shared settings file alone, without the damaged one in the data
    // folder.
    const orvex::ServicesSettings bundled = [] {
        orvex::ServicesSettings read(orvex::ServicesSettings::Unread{});
        read.Merge(Read(SharedDataDir() / "content/services/settings.json"));
        return read;
    }();
    if (log.Has("were not taken")) {
        // Settings are taken whole or not at all: after a rejection, no single value of the
        // damaged file may have slipped in.
        Demand(settings.configUrlTemplate == bundled.configUrlTemplate &&
                   settings.applicationKey == bundled.applicationKey &&
                   settings.privacyPolicyUrl == bundled.privacyPolicyUrl,
               "settings that were not taken changed some values");
        Demand(log.lines.size() == 1, "settings that were not taken were logged more than once");
        return "defaults stand";
    }
    return "taken";
}

// What the services were asked to do.
std::string RecordCase(const Bench& bench, Mutator& mutator, std::string& how) {
    const std::filesystem::path data = bench.Fresh("record");
    PutDamaged(data / ServiceRecord::fileName, bench.corpus.record, Format::Json, mutator, how);
    LogLines log;
    auto world = bench.Boot(data);
    ServiceRecord& record = Service<ServiceRecord>();
    NoFaults(log);
    // The limits must hold for whatever the damaged file claimed, since a mutation can leave it
    // readable.
    Demand(record.Count() <= ServiceRecord::maxEntries, "the record holds too many entries");
    for (const auto& entry : record.Entries()) {
        Demand(entry.text.size() <= ServiceRecord::maxTextBytes, "an entry's text is too long");
    }
    const bool damagedLogged = log.Has("is damaged");
    // Copied now, before the append changes the count and the first world goes away.
    const size_t count = record.Count();
    record.Append("analytics", "after the damage");
    world.reset();
    // A new log, started before the second boot, so a message about the original damage is not
    // mistaken for one about the rewritten file.
    LogLines again;
    world = bench.Boot(data);
    Demand(!again.Has("is damaged"), "the record the game wrote does not read");
    // The appended entry adds one until the record is full: a count of 0 becomes 1, while a count
    // of maxEntries stays there.
    Demand(Service<ServiceRecord>().Count() == std::min(count + 1, ServiceRecord::maxEntries),
           "the record lost entries on the way");
    return damagedLogged ? "started empty" : "read";
}

}  // namespace

// BootWithDamage compares kinds as plain text, so a name changed here must be changed there as
// well; a kind that matches none of its tests leaves the files good.
std::vector<FileKind> FileKinds() {
    return {
        {"save", SaveCase},   {"preferences", PreferencesCase}, {"config", ConfigCase}, {"config-backup", BackupCase},
        {"store", StoreCase}, {"settings", SettingsCase},       {"record", RecordCase}};
}

std::string BootWithDamage(const Bench& bench, const std::string& kind, Mutator& mutator, std::string& how,
                           int frames) {
    const std::filesystem::path data = bench.Fresh("boot-data");
    const std::filesystem::path content = bench.Fresh("boot-content");
    const std::string older = SaveWith(bench.corpus.stocked, 111, 1, 0);
    const std::string newest = SaveWith(bench.corpus.stocked, 222, 2, 60);
    Write(data / "save", older);
    Write(data / "save_1", newest);
    nlohmann::json preferences = nlohmann::json::parse(bench.corpus.preferences);
    // Set in the parsed preferences, not only in the file, because the damage for this kind starts
    // from the same text and should still mostly point at slot 1.
    preferences[DataSaver::lastSaveIndexKey] = 1;
    Write(data / "preferences.json", preferences.dump(2));
    Write(data / LocalContent::fileName, bench.corpus.store);
    Write(data / ServiceRecord::fileName, bench.corpus.record);
    // Overwrites the good file written above, or adds one where none was, as for the config and
    // the settings.
    const auto damage = [&](const std::filesystem::path& file, const std::string& good, Format format) {
        PutDamaged(file, good, format, mutator, how);
    };
    if (kind == "save") damage(data / "save_1", newest, Format::Json);
    if (kind == "preferences") damage(data / "preferences.json", preferences.dump(2), Format::Json);
    if (kind == "config") {
        damage(content / "services" / bench.corpus.appKey / "config.json", bench.corpus.config, Format::Json);
    }
    if (kind == "store") damage(data / LocalContent::fileName, bench.corpus.store, Format::Store);
    if (kind == "settings") damage(data / "services.json", bench.corpus.settings, Format::Json);
    if (kind == "record") damage(data / ServiceRecord::fileName, bench.corpus.record, Format::Json);

    LogLines log;
    {
        // The block ends the game before its log is judged and before another world boots on the
        // folder, so faults logged while it shuts down count too.
        GameSetup setup;
        setup.world =
            WorldSettings{.contentDirs = {content, SharedDataDir() / "content"}, .dataDir = data, .seed = bench.seed};
        setup.sound = false;
        Game game{std::move(setup)};
        for (int frame = 0; frame < frames; ++frame) Demand(game.Step(), "the game quit by itself");
        game.Restart();
        // Half as many frames follow the restart, rounded down: 5 frames before it mean 2 after.
        for (int frame = 0; frame < frames / 2; ++frame) Demand(game.Step(), "the game quit by itself after a restart");
    }
    NoFaults(log);
    // The next start finds a good save where the noted slot, or the slots before it, are.
    LogLines next;
    auto world = bench.Boot(data);
    std::vector<std::unique_ptr<Template>> spawned;
    const float dollars = LoadSave(spawned).GetDollars();
    // Ended before the log is checked, so that its shutdown is covered; the dollars were already
    // copied out.
    world.reset();
    NoFaults(next);
    if (next.Has("does not serve")) throw Failure("the game left a slot that does not load: " + next.lines.front());
    // The older save holds 111 dollars and the newest 222, so 111 is the least that either good
    // save gives. A NaN fails this comparison as well.
    Demand(dollars >= 111, "the next start lost the good saves: " + std::to_string(dollars) + " dollars");
    return "played";
}

}  // namespace ink::damaged
