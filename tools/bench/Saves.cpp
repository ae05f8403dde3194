#include "bench/Saves.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "game/consent/GDPRMain.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/save/DataSaver.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Shelf.h"
#include "game/shop/Store.h"
#include "playtest/NewGameSave.h"

namespace ink::bench {

namespace fs = std::filesystem;

GameSetup Offscreen(IVec2 size, fs::path dataDir, fs::path settingsDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    GameSetup setup;
    setup.world.contentDirs = {SharedDataDir().parent_path() / "tests" / "content", SharedDataDir() / "content"};
    setup.world.dataDir = std::move(dataDir);
    setup.world.seed = 1;
    setup.world.screenSize = size;
    setup.scene = "scene/main";
    setup.window = WindowSettings{.title = "bench", .size = size, .offscreen = true};
    setup.sound = false;
    // The tests' quiet application key: no interstitial, which would stop the game's time at the day's end.
    playtest::ChangeServicesSettings(setup, {"applicationKey=quiet"}, settingsDir);
    return setup;
}

void Step(Game& game) {
    if (!game.Step()) throw std::runtime_error("asked to stop");
}

void UntilLoaded(Game& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (GameManager::Instance && GameManager::Instance->DataLoaded && Environment::Instance &&
            Environment::Instance->GetStore())
            return;
        Step(game);
    }
    throw std::runtime_error("the game did not load its save in time");
}

int ItemsOnShelves() {
    int count = 0;
    if (!Environment::Instance || !Environment::Instance->GetStore()) return 0;
    for (const Ref<Cupboard>& cupboard : Environment::Instance->GetStore()->GetCupboards()) {
        if (!cupboard) continue;
        for (const Ref<Shelf>& shelf : cupboard->Shelves()) {
            if (shelf) count += static_cast<int>(shelf->Products().size());
        }
    }
    return count;
}

namespace {

constexpr int shelfType = 1;

ShelfRecord ShelfAt(Vec3 at, float turn, std::vector<ShelfProduct> products) {
    ShelfRecord record;
    record.FurnitureTypeId = shelfType;
    record.FurniturePosition = at;
    record.FurnitureRotation = {0, turn, 0};
    record.Products = std::move(products);
    return record;
}

void Starter(DataSaver& saver) {
    // What the tutorial leaves: the shelf it placed, stocked, priced; a decoration; a second licence and the tattoo
    // licence bought; the tutorial done and the shop open.
    int id = -1;
    saver.SaveShelf(id, ShelfAt({-2.2f, 0, 9.72f}, 180, {{1, 8, 0}, {1, 8, 1}, {1, 8, 2}, {1, 8, 3}}), true);
    int decoration = -1;
    saver.SaveDecoration(decoration, FurnitureRecord{0, 105, {-5.99f, 2.1f, 2.6f}, {0, 90, 0}}, true);
    saver.SetProductPrice(1, 2.99f);
    saver.SetLicenseUnlocked(1);
    saver.SetTattoosLicenseUnlocked(0);
    // The tutorial's tattoo: until one is done, only tattoo customers come.
    saver.IncreaseDoneTattoosCount();
    saver.IncreaseDollars(300);
    for (int checkout = 0; checkout < 20; ++checkout) saver.IncreaseCheckouts();
    while (saver.GetTutorialStep() < 21) saver.IncreaseTutorialStep();
    saver.SetShopOpen(true);
    // The service that the tutorial's last step buys: the cashier, for a week.
    const GameTimeSpan now{saver.GetDayNumber(), saver.GetDayTime()};
    saver.SaveActiveStoreServices({{"cashier", now, GameTimeSpan{now.Day + 7, now.DayTime}}}, true);
}

void Full(DataSaver& saver, float itemsShare) {
    for (int license : {1, 2, 3, 4, 5}) saver.SetLicenseUnlocked(license);
    saver.SetTattoosLicenseUnlocked(0);
    saver.IncreaseDoneTattoosCount();
    while (saver.GetStoreLevel() < 12) saver.IncreaseStoreLevel();
    while (saver.GetStoreEnlargements() < 3) saver.IncreaseStoreEnlargements();
    saver.IncreaseDollars(100000);
    saver.IncreasePremium(1000);
    while (saver.GetTutorialStep() < 21) saver.IncreaseTutorialStep();
    saver.SetShopOpen(true);

    // Forty shelves in rows of four down the shop and its three sections, each board full of one product: 72 items a
    // shelf, 2,880 in all.
    const auto count = [&](int full) { return std::max(1, static_cast<int>(std::lround(float(full) * itemsShare))); };
    const float columns[] = {-3.3f, -1.2f, 0.9f, 3.0f};
    const float rows[] = {5.0f, 6.7f, 8.4f, 10.6f, 12.3f, 14.0f, 15.7f, 17.4f, 19.1f, 20.8f};
    for (const float z : rows) {
        for (const float x : columns) {
            int id = -1;
            saver.SaveShelf(id,
                            ShelfAt({x, 0, z}, 180,
                                    {{15, count(20), 0}, {16, count(20), 1}, {17, count(20), 2}, {10, count(12), 3}}),
                            false);
        }
    }
    for (const int product : {1, 10, 15, 16, 17}) saver.SetProductPrice(product, 2.49f);

    // A hundred boxes in stacks of five against both walls of the sections, clear of the delivery spot.
    std::vector<CardboxRecord> boxes;
    for (int stack = 0; stack < 20; ++stack) {
        for (int level = 0; level < 5; ++level) {
            CardboxRecord box;
            box.ProductTypeId = 1;
            box.ProductsNumber = 8;
            box.Position = {stack % 2 ? 5.5f : -5.5f, 0.05f + float(level) * 0.45f, 11.5f + float(stack / 2)};
            boxes.push_back(box);
        }
    }
    saver.SaveCardboxes(boxes, false);

    // Every worker the services manager lists hired for a week (the hotel maid is not listed while the hotel is shut).
    std::vector<ActiveStoreServiceRecord> services;
    const GameTimeSpan now{saver.GetDayNumber(), saver.GetDayTime()};
    for (const char* service : {"cashier", "tattoo_cleaner", "tattoo_maker"}) {
        services.push_back({service, now, GameTimeSpan{now.Day + 7, now.DayTime}});
    }
    saver.SaveActiveStoreServices(services, false);

    // Goods on their way, due in an hour: the measured minute has them delivered at once, as a rushed delivery is.
    saver.SaveOrders({{ProductType::StoreProduct, 1, 3600, 2}, {ProductType::StoreProduct, 15, 3660, 1}}, false);
}

}  // namespace

void MakeSave(int kind, const fs::path& dataDir, const fs::path& settingsDir, float itemsShare) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // The save alone, in a world without the shop: a live shop would write its own shelves and boxes over the
    // records with the first write.
    GameSetup setup = Offscreen({320, 180}, dataDir, settingsDir);
    setup.scene.clear();
    Game game{std::move(setup)};
    DataSaver& saver = SceneObject::Create("DataSaver").AddComponent<DataSaver>();
    saver.LoadData(false);
    if (kind == SaveKind::full) {
        Full(saver, itemsShare);
    } else {
        Starter(saver);
    }
    // A player this far into the game has answered the consent questions (as their accept button answers them) and
    // has been welcomed: neither panel covers the measured pictures.
    saver.IncreaseGameRuns();
    saver.SaveData();
    GDPRMain::StoreConsents(true, true, true);
}

}  // namespace ink::bench
