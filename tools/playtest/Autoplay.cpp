// autoplay days N: a scripted player that starts a new game and runs the shop day after day, by the same pointer and
// keys as the script commands, and keeps books on what it sees.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <ostream>

#include <fmt/format.h>

#include "engine/image/Texture.h"
#include "engine/paint/PaintCounters.h"
#include "engine/paint/PaintTexture.h"
#include "engine/paint/PaintableSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/InterfaceQueries.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/customers/ClientManager.h"
#include "game/customers/StoreClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/shop/Cardbox.h"
#include "game/shop/Cupboard.h"
#include "game/shop/Environment.h"
#include "game/shop/Furniture.h"
#include "game/shop/FurnitureData.h"
#include "game/shop/LicenseData.h"
#include "game/shop/ProductData.h"
#include "game/shop/SectionData.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShelfPlacing.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/Store.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBrushData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingBrush.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/TattoosLicenseData.h"
#include "game/tattoo/screens/TattooStoreEntries.h"
#include "game/ui/shop/SectionBuyEntry.h"
#include "game/ui/shop/StoreEntries.h"
#include "game/workers/WorkerBrainTattooChair.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNPC.h"
#include "playtest/Driver.h"
#include "playtest/PaintPlan.h"

namespace ink::playtest {

namespace {

using Clock = std::chrono::duration<double>;

Store* TheStore() {
    return Environment::Instance ? Environment::Instance->GetStore() : nullptr;
}

Checkout* Till() {
    Store* store = TheStore();
    return store && !store->GetCheckouts().empty() ? store->GetCheckouts().front().get() : nullptr;
}

/// The placed tattoo chairs. They all share one object name, so a chair is walked to, aimed at and tapped by
/// where it stands, never by its name.
std::vector<TattooingChairFurniture*> Chairs() {
    Store* store = TheStore();
    return store ? store->GetTattooingChairFurniture() : std::vector<TattooingChairFurniture*>{};
}

/// Its seated customer waits, and nobody paints it yet.
bool Waits(const TattooingChairFurniture& chair) {
    return chair.HasSittingPlayer() && chair.WaitForServe() && !chair.IsPlayerDoingTattoo() &&
           !chair.IsWorkerDoingTattoo();
}

/// The chairs that the hired workers of a service work at or walk to.
std::vector<const TattooingChairFurniture*> WorkersChairs(std::string_view service) {
    std::vector<const TattooingChairFurniture*> chairs;
    const StoreServicesManager* services = StoreServicesManager::Instance;
    const StoreService* hired = services ? services->GetByID(service) : nullptr;
    const auto* worker = dynamic_cast<const WorkerService*>(hired);
    if (!worker || !WorkerManager::Instance) return chairs;
    for (const Ref<WorkerNPC>& npc : WorkerManager::Instance->WorkersOf(*worker)) {
        const auto* brain = npc ? dynamic_cast<const WorkerBrainTattooChair*>(npc->Brain()) : nullptr;
        if (brain && brain->TargetTattooChair()) chairs.push_back(brain->TargetTattooChair());
    }
    return chairs;
}

bool HiredFor(std::string_view service, const TattooingChairFurniture& chair) {
    const std::vector<const TattooingChairFurniture*> chairs = WorkersChairs(service);
    return std::find(chairs.begin(), chairs.end(), &chair) != chairs.end();
}

/// Where the player stands.
Vec3 PlayerAt() {
    const Camera* camera = Camera::Main();
    return camera ? camera->transform().Position() : Vec3{0};
}

/// Of the chairs that pass the test, the nearest to the player.
template <class Test>
TattooingChairFurniture* NearestChair(Test test) {
    TattooingChairFurniture* nearest = nullptr;
    for (TattooingChairFurniture* chair : Chairs()) {
        if (!chair || !test(*chair)) continue;
        if (!nearest ||
            Distance(chair->transform().Position(), PlayerAt()) < Distance(nearest->transform().Position(), PlayerAt()))
            nearest = chair;
    }
    return nearest;
}

float Dollars() {
    return DataSaver::Instance ? DataSaver::Instance->GetDollars() : 0;
}

/// The height of the boards that the player fills first, in metres.
constexpr float eyeLevel = 1.2f;

/// The shelves of the shop's cupboards, board by board.
std::vector<Shelf*> Shelves() {
    std::vector<Shelf*> shelves;
    if (Store* store = TheStore()) {
        for (const Ref<Cupboard>& cupboard : store->GetCupboards()) {
            if (!cupboard) continue;
            for (const Ref<Shelf>& shelf : cupboard->Shelves()) {
                if (shelf) shelves.push_back(shelf.get());
            }
        }
    }
    // Eye height first: the boards a player reaches best.
    std::stable_sort(shelves.begin(), shelves.end(), [](Shelf* a, Shelf* b) {
        return std::abs(a->transform().Position().y - eyeLevel) < std::abs(b->transform().Position().y - eyeLevel);
    });
    return shelves;
}

/// A place of a shelf to aim at when putting goods of that kind on it: the middle spot of the board's layout for
/// them.
Transform* SpotToAim(Shelf& shelf, const ProductData& product) {
    for (ShelfPlacing* placing : shelf.object().GetComponentsInChildren<ShelfPlacing>(Inactive::Include)) {
        if (placing->PlacingType != product.ShelfPlacingType() || placing->spots.empty()) continue;
        return placing->spots[placing->spots.size() / 2].get();
    }
    return nullptr;
}

/// The goods of a kind anywhere in the shop: on shelves, in boxes, on the counter, in bags.
struct GoodsCount {
    int onShelves = 0;
    int inBoxes = 0;
    int elsewhere = 0;
    int stockroom = 0;
};

GoodsCount CountGoods() {
    GoodsCount count;
    for (Transform* root : SceneRoots()) {
        for (ShopProduct* product : root->object().GetComponentsInChildren<ShopProduct>(Inactive::Include)) {
            switch (product->GetLocation()) {
                case ShopProduct::Location::OnShelf:
                    ++count.onShelves;
                    break;
                case ShopProduct::Location::InCardbox:
                    ++count.inBoxes;
                    break;
                default:
                    ++count.elsewhere;
            }
        }
    }
    if (DataSaver::Instance) {
        for (const WarehouseProductRecord& record : DataSaver::Instance->GetWarehouseProducts())
            count.stockroom += record.ProductCount;
    }
    return count;
}

/// The topmost thing of the interface over the middle of a shown widget.
std::string WhatCovers(std::string_view name) {
    for (const WidgetInfo& widget : ShownWidgets()) {
        if (!widget.object || widget.object->Name() != name) continue;
        const std::vector<InterfaceHit> hits =
            Service<Interface>().Raycast(widget.rect.min + widget.rect.Size() / 2.0f);
        if (hits.empty() || !hits.front().object) return "nothing is over it";
        return "under " + hits.front().object->Path();
    }
    return "it is not shown";
}

}  // namespace

/// The scripted player. Each of its moves is a script line run through the driver, so it walks, aims and taps as a
/// script does; it reads the game only to choose its next move and to keep its books.
class Autoplayer : public Trackable {
public:
    Autoplayer(Driver& driver, int days, int picturesEvery)
        : driver(driver), days(days), picturesEvery(picturesEvery) {}

    void Play() {
        GameManager& manager = *GameManager::Instance;
        manager.OnMoneyChanged.Subscribe(this, [this](float amount) { income += amount; });
        manager.OnProductsSell.Subscribe(this, [this](int count) { sold += count; });
        manager.OnCheckoutDone.Subscribe(this, [this] { ++checkouts; });
        PlayTutorialStart();
        dayStart = driver.clockElapsed;
        ledgerDollars = Dollars();
        income = 0;
        dayMark = Mark();
        while (DayNumber() - firstDay < days) PlayAMove();
        driver.out << fmt::format("autoplay: {} days played; {} adverts closed; {} hires; {} faults\n", days, adverts,
                                  hires, faults);
        if (!scores.empty()) {
            std::vector<float> sorted = scores;
            std::sort(sorted.begin(), sorted.end());
            driver.out << fmt::format("autoplay: {} tattoos painted at {:.2f} to {:.2f}, {:.2f} in the middle\n",
                                      sorted.size(), sorted.front(), sorted.back(), sorted[sorted.size() / 2]);
        }
        if (cashierDays > 0) {
            driver.out << fmt::format(
                "autoplay: {:+.2f} dollars a day on the {} days with a cashier, {:+.2f} on the {} days without\n",
                netWithCashier / cashierDays, cashierDays, plainDays ? netWithout / plainDays : 0.0f, plainDays);
        }
        if (staffedDays + unstaffedDays > 0) {
            const auto perDay = [](float total, int count) { return count ? total / static_cast<float>(count) : 0; };
            driver.out << fmt::format(
                "autoplay: the trade brought {:+.2f} dollars a day on the {} days with two chairs, a tattoo maker "
                "and a cleaner (the player painted {:.1f} a day, the maker {:.1f} worth {:.2f}, against wages of "
                "{:.2f}), {:+.2f} on the {} days with two chairs without them (the player painted {:.1f} a day) and "
                "{:+.2f} on the {} days with the first section and one chair; {} customers were left to the maker\n",
                perDay(netStaffed, staffedDays), staffedDays,
                perDay(static_cast<float>(staffedPlayerTattoos), staffedDays),
                perDay(static_cast<float>(staffedMakerTattoos), staffedDays), perDay(staffedMakerWorth, staffedDays),
                perDay(staffedWages, staffedDays), perDay(netUnstaffed, unstaffedDays), unstaffedDays,
                perDay(static_cast<float>(unstaffedPlayerTattoos), unstaffedDays), perDay(tradeOneChair, oneChairDays),
                oneChairDays, leftToTheMaker);
        }
        manager.OnMoneyChanged.Unsubscribe(this);
        manager.OnProductsSell.Unsubscribe(this);
        manager.OnCheckoutDone.Unsubscribe(this);
        if (faults > 0) throw Driver::Failure{fmt::format("the autoplayer found {} faults (above)", faults)};
    }

private:
    /// What the day report compares with the last.
    struct DayMark {
        float dollars = 0;
        int sold = 0;
        int checkouts = 0;
        int tattoos = 0;
        int painted = 0;  // by the player
        int licences = 0;
        int tattooLicences = 0;
        int sections = 0;
        int level = 0;
    };

    DayMark Mark() const {
        const DataSaver& saver = *DataSaver::Instance;
        return {saver.GetDollars(),
                sold,
                checkouts,
                saver.GetDoneTattoosCount(),
                tattoosPainted,
                static_cast<int>(saver.GetUnlockedLicenses().size()),
                static_cast<int>(saver.GetUnlockedTattoosLicenses().size()),
                saver.GetStoreEnlargements(),
                saver.GetStoreLevel()};
    }

    static int DayNumber() { return GameTimeManager::Instance ? GameTimeManager::Instance->CurrentDayNumber() : 0; }
    /// The day of play, the first being 1.
    int PlayDay() const { return DayNumber() - firstDay + 1; }

    double Minutes() const { return Clock(driver.clockElapsed).count() / 60; }

    // The moves, as script lines.

    void Do(const std::string& line) {
        CheckTheDayEnds(line);
        // An advert or the income offer may come up over anything, and a tap meant for what is under it lands on it.
        if (!closingCards && (line.starts_with("tap") || line.starts_with("press") || line.starts_with("drag")) &&
            (Shown("AdCard") || Shown("IncomeBonus"))) {
            closingCards = true;
            CloseCards();
            closingCards = false;
        }
        const std::optional<Command> command = ParseLine(line, "autoplay", 0);
        driver.Execute(*command);
        CountDeliveries();
        CountMakersTattoos();
        WatchFurniture(line);
    }

    /// The autoplayer carries boxes, never furniture, except the shelf it unpacks in the tutorial: the line that
    /// picks a piece of furniture up is a fault.
    void WatchFurniture(const std::string& line) {
        const InteractionSystem* system = InteractionSystem::Instance;
        const auto* piece = system ? dynamic_cast<const Furniture*>(system->GetGrabbedObject()) : nullptr;
        if (piece && piece != carriedFurniture && !unpackingFurniture) {
            std::string chairs;
            for (const TattooingChairFurniture* chair : Chairs()) {
                chairs += fmt::format("{}{} at {:.1f} {:.1f}", chairs.empty() ? "" : ", ",
                                      chair->HasSittingPlayer() ? "taken"
                                      : chair->IsDirty()        ? "dirty"
                                                                : "free",
                                      chair->transform().Position().x, chair->transform().Position().z);
            }
            Fault(
                fmt::format("\"{}\" while {} picked up {} at {:.1f} {:.1f} (autoplay-furniture-picked-up.png); "
                            "the tattoo chairs are {}",
                            line, doing, piece->object().Path(), piece->transform().Position().x,
                            piece->transform().Position().z, chairs));
            driver.Screenshot("autoplay-furniture-picked-up.png");
        }
        carriedFurniture = piece;
    }

    /// Every move has a time limit of its own, but the autoplayer's choice of moves may go round in a circle: a day
    /// that has not ended after a generous time of play ends the run with a picture.
    void CheckTheDayEnds(const std::string& line) {
        const double minutes = Clock(driver.clockElapsed - dayStart).count() / 60;
        if (minutes < dayLimitMinutes || gaveUp) return;
        gaveUp = true;
        driver.ReleaseAll();
        try {
            driver.Screenshot("autoplay-stuck.png");
        } catch (const Driver::Failure&) {
            // The message says enough without the picture.
        }
        throw Driver::Failure{fmt::format(
            "day {} has not ended after {:.0f} min of play (a day takes about 10); the autoplayer was doing \"{}\" "
            "before \"{}\" (autoplay-stuck.png)",
            PlayDay(), minutes, doing, line)};
    }

    bool Try(const std::string& line) {
        try {
            Do(line);
            return true;
        } catch (const Driver::Failure& failure) {
            if (gaveUp) throw;
            driver.ReleaseAll();
            lastFailure = failure.message;
            return false;
        }
    }

    bool Shown(std::string_view widget) {
        return driver.Holds(Condition{.kind = Condition::Kind::Widget, .name = std::string{widget}});
    }

    bool Visible(std::string_view text) {
        return driver.Holds(Condition{.kind = Condition::Kind::Text, .name = std::string{text}});
    }

    void Fault(const std::string& message) {
        ++faults;
        driver.out << fmt::format("autoplay: fault on day {} at {:.1f} min: {}\n", PlayDay(), Minutes(), message);
    }

    // The tutorial's first steps, which lead the player by the hand; the later ones (twenty customers, a licence, a
    // decoration, a tattoo licence, a service) come with the days' trade.

    void PlayTutorialStart() {
        Do("wait 0.5");
        Do("tap widget AgeOk");
        Do("wait 0.3");
        Do("tap widget SummaryAccept");
        Do("wait 1");
        Do("tap widget Buttons/Start");
        Do("wait 0.5");
        ledgerDollars = Dollars();
        firstDay = DayNumber();
        dayStart = driver.clockElapsed;
        // The lesson: look around, then walk.
        Do(fmt::format("drag {} {} {} {} for 0.4", Screen().x - 280, Screen().y * 5 / 12, Screen().x - 130,
                       Screen().y * 5 / 12));
        Do("wait 1.5");
        Do("key w for 0.5");
        Do("wait 1.5");
        Step("Walk to the computer", [this] { Buy("TabFurniture", "ShopPages/Furniture"); });
        Do("wait until object \"Delivery Spot/cardbox-furniture\" exists for 120");
        Step("Your shelf has come", [this] { UnpackFurniture("Ceiling/Lamp 8", 0.3f, "Base Wall Pos"); });
        Step("Order a box of goods", [this] { Buy("TabProducts", "ShopPages/Products"); });
        Do("wait until object \"Delivery Spot/cardbox\" exists for 120");
        Do("wait 0.5");
        Step("Pick the box of goods up", [this] { Restock(); });
        Step("Drop the box, then tap the shelf's price tag", [this] {
            Do("tap text \"Throw\"");
            Do("wait 2");
            std::string tag;
            for (Shelf* shelf : Shelves()) {
                if (shelf->HasProducts() && tag.empty()) tag = shelf->object().Path() + "/Price/PriceTag";
            }
            Do(fmt::format("aim at \"{}\" within 1.5", tag));
            Do("wait 0.3");
            TapAimed(tag);
            Do("wait 1");
            // From what the box cost up to the market's price.
            DragPriceTo(tag);
            Do("wait 0.3");
            Do("tap text \"Set price\"");
            Do("wait 0.6");
        });
        Step("Tap the sign by the door", [this] { OpenTheShop(); });
        Step("When a customer sits in the tattoo chair", [this] {
            Do("wait until object \"Wish Cloud\" active for 120");
            firstTattooMinutes = Minutes();
            if (Chairs().empty()) throw Driver::Failure{"the shop has no tattoo chair"};
            Paint(*Chairs().front());
        });
        Step("Go behind the till", [this] {
            Do("wait 20");
            GoToTill();
            Do("wait 30");
            Do("serve till for 60");
        });
        Step("Hold your finger on the tattoo chair", [this] {
            if (Chairs().empty()) throw Driver::Failure{"the shop has no tattoo chair"};
            Clean(*Chairs().front());
        });
        Step("On the computer's Album", [this] {
            OpenComputer();
            Do("tap widget TabAlbum");
            Do("wait 0.5");
            TapFirstDesignPencil();
            Do("wait 0.5");
            Do("tap widget EditTattooPrice/Window/Chosen/Increase");
            Do("wait 0.3");
            Do("tap widget EditTattooPrice/Window/Confirm");
            Do("wait 0.5");
            CloseComputer();
        });
        driver.out << fmt::format("autoplay: the first tattoo's customer sat down after {:.1f} min of play\n",
                                  firstTattooMinutes);
    }

    /// A step of the tutorial: its panel must show the text, then the moves are made.
    template <class Moves>
    void Step(std::string_view text, Moves moves) {
        for (int second = 0; !Visible(text); ++second) {
            if (second >= 10) {
                Try("screenshot autoplay-failure.png");
                throw Driver::Failure{fmt::format("the tutorial does not show \"{}\" (autoplay-failure.png)", text)};
            }
            CloseCards();
            Do("wait 1");
        }
        moves();
    }

    // The moves of the trade.

    /// Closes the cards that come up between two jobs, once their close button can be reached: an advert's after
    /// its first seconds, the income offer's once it has slid in. The autoplayer watches no video of its own accord.
    void CloseCards() {
        const bool wasClosing = closingCards;
        closingCards = true;
        for (int tries = 0;
             tries < 20 && (Shown("AdCard") || Shown("IncomeBonus") || (!wasClosing && Shown("HireWorker"))); ++tries) {
            if (Shown("AdCard") && Try("tap widget AdClose")) ++adverts;
            if (Shown("IncomeBonus")) Try("tap widget IncomeBonus/Window/Header/Close");
            if (!wasClosing && Shown("HireWorker")) OfferedAJob();
            Do("wait 0.5");
        }
        closingCards = wasClosing;
    }

    /// A job seeker's offer, opened by a tap that meant something else or by walking up to them: taken for the
    /// fewest days once the money keeps a reserve for goods after the wage, else declined.
    void OfferedAJob() {
        if (Dollars() >= hireReserve) {
            Spend([this] {
                Do("tap widget HireWorker/Window/Buttons/Hire");
                Do("wait 0.5");
            });
            ++hires;
            driver.out << fmt::format("autoplay: hired a job seeker on day {}\n", PlayDay());
        } else {
            Try("tap widget HireWorker/Window/Buttons/Decline");
        }
    }

    /// A sale left open halfway, its change or card amount half given, keeps the player at the till and its panel
    /// covers the screen: it is finished before anything else.
    void FinishOpenSale() {
        if (Till() && Till()->PlayerServes() && (Shown("GiveChange") || Shown("Terminal"))) Try("serve till for 20");
    }

    void WalkThroughDoorPoint() {
        FinishOpenSale();
        if (Till() && Till()->PlayerServes()) {
            // A customer's money held out keeps the player at the till: that sale is finished first.
            for (int sale = 0; sale < 3 && !Try("tap text \"Leave\""); ++sale) Try("serve till for 20");
            Do("wait 1");
        }
        Try("walk to \"Door Point\" within 1 for 30");
    }

    void OpenComputer() {
        WalkThroughDoorPoint();
        Do("walk to Computer within 1.5 for 30");
        Do("aim at Computer");
        TapAimed("Computer");
        Do("wait 1");
    }

    /// The screen's size in pixels: the layout of the screens, and so where their buttons lie, follows it.
    IVec2 Screen() { return driver.GetGame().GetWorld().ScreenSize(); }

    /// The middle of the screen, where a tap uses what the view is aimed at.
    std::string Middle() { return fmt::format("{} {}", Screen().x / 2, Screen().y / 2); }

    /// Drags the open price editor's slider from where its handle stands to the market price of the goods on the
    /// shelf whose tag opened it.
    void DragPriceTo(const std::string& tag) {
        const SceneObject* tagObject = FindObject(tag);
        const Shelf* shelf = nullptr;
        for (const Transform* at = tagObject ? &tagObject->transform() : nullptr; at && !shelf; at = at->Parent())
            shelf = at->object().GetComponent<Shelf>();
        const SceneObject* editor = FindObject("EditPrice/Window/Chosen/Slider");
        const Slider* slider = editor ? editor->GetComponent<Slider>() : nullptr;
        if (!shelf || !shelf->CurrentProductData() || !slider)
            throw Driver::Failure{fmt::format("no price editor is open on the goods of \"{}\"", tag)};
        const Vec2 from = slider->ScreenPointOf(slider->Value());
        const Vec2 to = slider->ScreenPointOf(shelf->CurrentProductData()->MarketPrice());
        Do(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} for 0.3", from.x, from.y, to.x, to.y));
    }

    /// Taps the pencil of the album's first design whose price can be changed, the one the tutorial's hand points at.
    void TapFirstDesignPencil() {
        for (Transform* root : SceneRoots()) {
            for (TattooEntry* entry : root->object().GetComponentsInChildren<TattooEntry>()) {
                Transform* pencil = entry->transform().Find("PriceRow/ChangePrice");
                if (!pencil || !pencil->object().IsActive()) continue;
                driver.TapWidget(pencil->object());
                return;
            }
        }
        throw Driver::Failure{"the album shows no design's pencil"};
    }

    void CloseComputer() {
        if (Shown("Close")) Try("tap widget Close");
        Do("wait 0.5");
    }

    /// Buys what the first tile's Add button on a tab of the shop puts in the cart, the tile the tutorial's hand
    /// points at, and checks that the money went down by the cart's price.
    void Buy(std::string_view tab, std::string_view page) {
        OpenComputer();
        Do(fmt::format("tap widget {}", tab));
        Do("wait 0.5");
        const SceneObject* shown = FindObject(page);
        const auto tiles =
            shown ? shown->GetComponentsInChildren<BaseProductEntry>() : std::vector<BaseProductEntry*>{};
        Transform* add = tiles.empty() ? nullptr : tiles.front()->transform().Find("AddToCartButton");
        if (!add) throw Driver::Failure{fmt::format("the page \"{}\" shows no tile with an Add button", page)};
        driver.TapWidget(add->object());
        Do("wait 0.3");
        Spend([this] {
            Do("tap widget CartBuy");
            Do("wait 0.5");
        });
        CloseComputer();
    }

    /// Runs a purchase; what the money lost in it is spending, and the rest must be the income the game raised.
    template <class Purchase>
    void Spend(Purchase purchase) {
        CheckLedger();
        const float before = Dollars();
        const float incomeBefore = income;
        purchase();
        spent += before + (income - incomeBefore) - Dollars();
        ledgerDollars = Dollars();
        income = 0;
        ++purchases;
    }

    /// The money must be what it was at the last check plus the income the game raised since.
    void CheckLedger() {
        const float expected = ledgerDollars + income;
        if (std::abs(Dollars() - expected) > 0.02f) {
            Fault(
                fmt::format("the money is {:.2f}, but {:.2f} was expected from {:.2f} and an income of {:.2f} "
                            "since, with nothing bought",
                            Dollars(), expected, ledgerDollars, income));
        }
        ledgerDollars = Dollars();
        income = 0;
    }

    void PickUp(const std::string& box) {
        WalkThroughDoorPoint();
        Do(fmt::format("walk to \"{}\" within 0.9 for 30", box));
        Do(fmt::format("aim at \"{}\"", box));
        Do("wait 0.2");
        // Something may stand between, such as the side of a shelf that the box lies by: a step to the side, and
        // the other way, shows the box past it.
        for (const char* step : {"a for 0.6", "d for 1.2", "s for 0.6"}) {
            if (Aimed(box)) break;
            Do(fmt::format("key {}", step));
            Do(fmt::format("aim at \"{}\"", box));
            Do("wait 0.2");
        }
        TapAimed(box);
        Do("wait 0.5");
    }

    /// Takes the box at the delivery spot and fills the boards it fits until it is empty or the tutorial asks to
    /// drop it; an empty box goes into the bin.
    void Restock() {
        PickUp("Delivery Spot/cardbox");
        Try("tap text \"Open\"");
        Do("wait 0.8");
        for (Shelf* shelf : Shelves()) {
            if (!Visible("Place") && !CarriesGoods()) break;
            const Cardbox* box = CarriedBox();
            Transform* spot = box && box->Product() ? SpotToAim(*shelf, *box->Product()) : nullptr;
            if (!spot || ShelfFull(*shelf) || (shelf->HasProducts() && shelf->CurrentProductType() != box->Product()))
                continue;
            const std::string stand = StandOf(*shelf);
            if (!stand.empty() && !Try(fmt::format("walk to \"{}\" within 0.4 for 20", stand))) continue;
            if (!Try(fmt::format("aim at \"{}\"", spot->object().Path()))) continue;
            Do("wait 0.3");
            // Each tap puts one good on the board; one that puts none ends the filling of this board.
            for (int placed = -1; Visible("Place") && !Visible("Drop the box");) {
                const int onBoard = shelf->HasProducts() ? static_cast<int>(shelf->Products().size()) : 0;
                if (onBoard == placed) break;
                placed = onBoard;
                Do("tap text \"Place\"");
                Do("wait 0.7");
            }
            if (Visible("Drop the box")) return;
        }
        if (!CarriesGoods() && Visible("Throw")) {
            Try("walk to \"Delivery Spot\" within 0.3 for 20");
            Try("walk to Bin within 2.0 for 20");
            Try("aim at \"Bin/TrashPoint\"");
            Do("wait 0.3");
            Try("tap text \"Throw\"");
            Do("wait 2");
        } else if (Visible("Throw")) {
            // The boards are full: the box waits on the floor for the next restock.
            Try("tap text \"Throw\"");
            Do("wait 1.5");
        }
    }

    static const Cardbox* CarriedBox() {
        for (CardboxGeneral* box : Environment::Instance->GetAllCardboxes()) {
            if (const auto* goods = dynamic_cast<Cardbox*>(box); goods && goods->IsGrabbed()) return goods;
        }
        return nullptr;
    }

    static bool CarriesGoods() {
        const Cardbox* box = CarriedBox();
        return box && !box->Products().empty();
    }

    static bool ShelfFull(const Shelf& shelf) {
        return shelf.HasProducts() && static_cast<int>(shelf.Products().size()) >= shelf.ProductSpotsCount();
    }

    /// Where a customer stands at the shelf's cupboard, to place from.
    static std::string StandOf(Shelf& shelf) {
        for (Transform* at = shelf.transform().Parent(); at; at = at->Parent()) {
            if (Transform* stand = at->Find("Stand")) return stand->object().Path();
        }
        return {};
    }

    void OpenTheShop() {
        WalkThroughDoorPoint();
        Do("aim at \"Open Sign\"");
        Do("wait 0.3");
        if (Aimed("Open Sign")) {
            Do("tap " + Middle());
            Do("wait 1");
        }
        if (TheStore()->IsOpen()) return;
        // The door's frame may hide the sign's foot from where the walk stopped: out through the door's middle onto
        // the pavement, then.
        Do("walk to \"Door Point\" within 0.3 for 20");
        Do("key w for 1");
        Do("aim at \"Open Sign\"");
        Do("wait 0.3");
        TapAimed("Open Sign");
        Do("wait 1");
        // Back in the way it came.
        Do("walk to \"Door Point\" within 0.3 for 20");
        Do("key w for 0.6");
        if (!TheStore()->IsOpen()) {
            Try("screenshot autoplay-failure.png");
            throw Driver::Failure{"a tap on the sign did not open the shop (autoplay-failure.png)"};
        }
    }

    /// A tap on the chair with nobody in it starts a long press that, held, picks the chair up to move it: the chair
    /// is tapped only while its customer sits and waits. A hired tattoo maker may start on it first, and then the
    /// chair is left to it.
    void Paint(TattooingChairFurniture& target) {
        const Ref<TattooingChairFurniture> chair{&target};
        PutDownTheBox();
        WalkThroughDoorPoint();
        if (!chair) throw Driver::Failure{"the chair to paint at is gone"};
        const Transform* side = chair->transform().Find("Approach Right");
        Do(fmt::format("walk to {} within 0.8 for 30",
                       PlaceText(side ? side->Position() : chair->transform().Position())));
        if (!chair) throw Driver::Failure{"the chair to paint at is gone"};
        Do("aim at " + PlaceText(chair->transform().Position()));
        Do("wait 0.3");
        const auto waits = [&chair] { return chair && Waits(*chair); };
        const auto maker = [&chair] { return chair && chair->IsWorkerDoingTattoo(); };
        for (int tenth = 0; tenth < 50 && !waits() && !maker(); ++tenth) Do("wait 0.1");
        if (maker()) {
            ++leftToTheMaker;
            return;
        }
        if (!waits()) throw Driver::Failure{"the customer left the chair before it was tapped"};
        TapAimed(chair->object());
        CheckChairStays(*chair, "a tap to paint");
        if (!Try("wait until widget Tattooing shown for 5")) {
            Try("screenshot autoplay-paint.png");
            const InteractionSystem* system = InteractionSystem::Instance;
            const GrabbedObject* carried = system ? system->GetGrabbedObject() : nullptr;
            throw Driver::Failure{
                fmt::format("a tap on the chair did not start the painting; the aim fell on {}, "
                            "the hands hold {} (autoplay-paint.png)",
                            Focus(), carried ? carried->object().Path() : "nothing")};
        }
        PaintTheDesign();
        Do("wait 0.3");
        Do("tap widget Next");
        Do("wait 1");
        Do("tap text \"Hand in\"");
        Do("wait 2");
        ++tattoosPainted;
    }

    /// Paints the design that the customer wants as a careful player does: the plan fills region by region with
    /// rows of strokes, and for each stroke the ink and needle it asks for are tapped on the screen, then the brush is
    /// pressed, held until it arms, and led along the stroke. The point trails the finger, catching up a share of the
    /// way each frame, so the finger runs that much ahead of where the point is to go.
    void PaintTheDesign() {
        TattooingManager* manager = TattooingManager::Instance;
        const auto ready = [manager] {
            const Tattoo* tattoo = manager ? manager->CurrentTattoo() : nullptr;
            return tattoo && manager->WhileTattooing() && !manager->Paused() && !tattoo->layers.empty() &&
                   tattoo->layers.front() && tattoo->Data() &&
                   tattoo->layers.front()->correctLayers.size() == tattoo->Data()->CorrectLayers().size();
        };
        for (int tenth = 0; tenth < 100 && !ready(); ++tenth) Do("wait 0.1");
        if (!ready()) throw Driver::Failure{"the canvas did not open for painting"};
        const TattooLayer& layer = *manager->CurrentTattoo()->layers.front();
        SceneObject* brushObject = FindObject("Tattoo Brush");
        const TattooingBrush* brush = brushObject ? brushObject->GetComponent<TattooingBrush>() : nullptr;
        const PaintableLayer* canvas = layer.errorLayer.get();
        if (!brush || !brush->cam || !canvas || !canvas->SpriteRenderer || !canvas->PaintableSpriteTexture ||
            !canvas->ChangeCounter || !canvas->ChangeCounter->Mask())
            throw Driver::Failure{"the painting has no brush, camera or error picture to aim by"};

        PaintDesign design;
        design.size = canvas->ChangeCounter->Mask()->Size();
        design.outside = Opaque(*canvas->ChangeCounter->Mask());
        std::vector<int> inks;
        for (const Ref<PaintableLayer>& region : layer.correctLayers) {
            const Texture* mask = region && region->ColorCounter ? region->ColorCounter->Mask() : nullptr;
            if (!mask || mask->Size() != design.size || !region->CountedColor)
                throw Driver::Failure{"a colour region of the design has no mask of the canvas's size"};
            design.regions.push_back(Opaque(*mask));
            inks.push_back(InkOf(region->CountedColor->color));
        }
        std::vector<float> needles;
        for (const BrushSizeData* size : manager->GetBrushSizes()) needles.push_back(size ? size->Value() : 1.0f);
        const PaintPlan plan = PlanPainting(design, needles);

        // Canvas pixels to the screen, through the picture's corners as the camera shows them.
        const Camera& camera = *brush->cam;
        const Rect rect = canvas->SpriteRenderer->LocalRect();
        const Transform& place = canvas->transform();
        const Vec2 pixels(design.size);
        const auto onScreen = [&](Vec2 pixel) {
            const Vec3 local{rect.min.x + pixel.x / pixels.x * rect.Size().x,
                             rect.max.y - pixel.y / pixels.y * rect.Size().y, 0};
            return Vec2{camera.WorldToScreenPoint(place.TransformPoint(local))};
        };
        const Vec2 middle = pixels / 2.0f;
        const auto back =
            canvas->PaintableSprite ? canvas->PaintableSprite->PixelAt(onScreen(middle), &camera) : std::nullopt;
        if (!back || glm::distance(*back, middle) > 1)
            throw Driver::Failure{"the canvas's pixels do not map back from the screen where they were aimed"};

        const float catchUp = std::clamp(brush->pointerFollowSpeed * Time::realDelta, 0.05f, 1.0f);
        int ink = -1, needle = -1;
        for (const PaintStroke& stroke : plan.strokes) {
            if (inks[size_t(stroke.region)] != ink) {
                ink = inks[size_t(stroke.region)];
                Do(fmt::format("tap widget Ink{}", ink + 1));
                Do("wait 0.1");
            }
            if (stroke.needle != needle) {
                needle = stroke.needle;
                Do(fmt::format("tap widget Needle{}", needle + 1));
                Do("wait 0.1");
            }
            if (manager->GetBrushColorIndex() != ink || manager->GetBrushLevel() != needle)
                throw Driver::Failure{
                    fmt::format("the ink and needle buttons picked ink {} and needle {}, not {} and {} ({})",
                                manager->GetBrushColorIndex() + 1, manager->GetBrushLevel() + 1, ink + 1, needle + 1,
                                WhatCovers(fmt::format("Ink{}", ink + 1)))};
            // The point's way, a frame at a time, and where the finger must be for the point to be there.
            std::vector<Vec2> point{onScreen(stroke.points.front())};
            for (size_t i = 1; i < stroke.points.size(); ++i) {
                const Vec2 from = onScreen(stroke.points[i - 1]), to = onScreen(stroke.points[i]);
                const int frames = std::max(1, int(std::ceil(glm::distance(from, to) / paintSpeed)));
                for (int frame = 1; frame <= frames; ++frame)
                    point.push_back(glm::mix(from, to, float(frame) / float(frames)));
            }
            std::string line = "drag";
            const auto add = [&line](Vec2 at) { line += fmt::format(" {:.1f} {:.1f}", at.x, at.y); };
            add(point.front() - brush->offset);
            for (size_t i = 1; i < point.size(); ++i)
                add(point[i - 1] + (point[i] - point[i - 1]) / catchUp - brush->offset);
            // A frame still at the end, so that the last stretch is painted before the finger lifts.
            add(point.back() - brush->offset);
            if (point.size() == 1) add(point.back() - brush->offset);
            Do(line + fmt::format(" hold {} for {:.4f}", armSeconds,
                                  float(std::max<size_t>(point.size(), 2) - 1) * Time::realDelta));
        }
        const float score = manager->CurrentTattoo()->GetScore();
        scores.push_back(score);
        if (score < 0.5f) {
            driver.out << fmt::format("autoplay: a tattoo painted at {:.2f} (the plan expected {:.2f} on average)\n",
                                      score, Mean(plan.expected.regionShares));
        }
    }

    static float Mean(const std::vector<float>& values) {
        return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0f) / float(values.size());
    }

    /// Where a picture is at least half opaque, as a mask of paint is read.
    static std::vector<bool> Opaque(const Texture& picture) {
        std::vector<bool> opaque;
        for (const Pixel pixel : picture.Pixels().Pixels()) opaque.push_back(pixel.a >= 128);
        return opaque;
    }

    /// The ink button of the brush colour nearest to a region's.
    static int InkOf(Color color) {
        const auto& colors = TattooingManager::Instance->GetBrushColors();
        int best = 0;
        float nearest = 1e9f;
        for (size_t i = 0; i < colors.size(); ++i) {
            if (!colors[i]) continue;
            const Color ink = colors[i]->Value();
            const float off = std::abs(ink.r - color.r) + std::abs(ink.g - color.g) + std::abs(ink.b - color.b);
            if (off < nearest) {
                nearest = off;
                best = int(i);
            }
        }
        return best;
    }

    /// A long press on a dirty chair cleans it; on a clean one it picks the chair up. The finger is lifted as soon
    /// as the chair is clean. A hired cleaner that gets there first is left to it.
    void Clean(TattooingChairFurniture& target) {
        const Ref<TattooingChairFurniture> chair{&target};
        WalkThroughDoorPoint();
        const auto body = [&chair] {
            const Transform* body = chair ? chair->transform().Find("Body") : nullptr;
            if (!body) throw Driver::Failure{"the chair to clean is gone"};
            return PlaceText(body->Position());
        };
        Do(fmt::format("walk to {} within 3.4 for 20", PlaceText(chair ? chair->transform().Position() : Vec3{0})));
        Do("aim at " + body());
        Do("wait 0.3");
        if (!Aimed(chair ? &chair->object() : nullptr)) {
            // A job seeker may wait in front of the chair: from the artist's side, then.
            const Transform* side = chair ? chair->transform().Find("Approach Right") : nullptr;
            if (!side) throw Driver::Failure{"the chair to clean is gone"};
            Do(fmt::format("walk to {} within 0.8 for 30", PlaceText(side->Position())));
            Do("aim at " + body());
            Do("wait 0.3");
        }
        if (chair && chair->WhileCleaning()) return;
        if (!chair || !chair->IsDirty() || !Aimed(&chair->object()))
            throw Driver::Failure{fmt::format("the chair does not offer to be cleaned; the aim falls on {}", Focus())};
        Do("press " + Middle());
        for (int tenth = 0; tenth < 20 && chair && chair->IsDirty(); ++tenth) Do("wait 0.1");
        Do("release");
        if (chair) CheckChairStays(*chair, "a press to clean");
        Do("wait 1");
    }

    /// True when the thing in the middle of the view, the one a tap would use, is that object or a part of it.
    static bool Aimed(const std::string& path) { return Aimed(FindObject(path)); }

    static bool Aimed(const SceneObject* target) {
        const Interactable* focus =
            InteractionSystem::Instance ? InteractionSystem::Instance->CurrentToInteract() : nullptr;
        for (const Transform* at = focus ? &focus->transform() : nullptr; at && target; at = at->Parent()) {
            if (&at->object() == target) return true;
        }
        return false;
    }

    static std::string Focus() {
        const Interactable* focus =
            InteractionSystem::Instance ? InteractionSystem::Instance->CurrentToInteract() : nullptr;
        return focus ? focus->object().Path() : "nothing";
    }

    /// Taps the middle of the view once the aim is on that object. A tap lands on whatever is in front of it, and a
    /// tap on a placed piece of furniture picks it up to move it: with something else in the way nothing is tapped.
    /// A tap with nothing in focus is harmless, and the game may take it for the thing aimed at.
    void TapAimed(const std::string& path) {
        for (int tenth = 0; tenth < 5 && !Aimed(path); ++tenth) Do("wait 0.1");
        const Interactable* focus =
            InteractionSystem::Instance ? InteractionSystem::Instance->CurrentToInteract() : nullptr;
        if (focus && !Aimed(path)) throw Driver::Failure{fmt::format("the aim at \"{}\" falls on {}", path, Focus())};
        Do("tap " + Middle());
    }

    /// The same for a thing that shares its name with others, such as a chair: the aim must be on that very one,
    /// for a tap with nothing in focus may go to another.
    void TapAimed(const SceneObject& thing) {
        const Ref<SceneObject> target{const_cast<SceneObject*>(&thing)};
        const std::string path = thing.Path();
        for (int tenth = 0; tenth < 5 && target && !Aimed(target.get()); ++tenth) Do("wait 0.1");
        if (!target || !Aimed(target.get()))
            throw Driver::Failure{fmt::format("the aim at {} falls on {}", path, Focus())};
        Do("tap " + Middle());
    }

    /// The chair must not be carried off by a move meant to use it.
    void CheckChairStays(TattooingChairFurniture& target, std::string_view move) {
        const Ref<TattooingChairFurniture> chair{&target};
        Do("wait 0.1");
        if (!chair || !chair->IsGrabbed()) return;
        Try("screenshot autoplay-chair-picked-up.png");
        throw Driver::Failure{fmt::format("{} picked the tattoo chair up (autoplay-chair-picked-up.png)", move)};
    }

    void GoToTill() {
        WalkThroughDoorPoint();
        Do("walk to \"Queue/Wait 2\" within 0.6 for 30");
        Do("walk to Aisle within 0.5 for 20");
        Do("aim at Checkout");
        Do("wait 0.3");
        TapAimed("Checkout");
        Do("wait 1");
    }

    // Licences and sections, bought on the computer's management and album tabs.

    /// The next thing to unlock: the cheapest of the licences that the store's level allows and the next section.
    struct Unlock {
        std::string what;
        float price = 0;
        std::string tabs;             // the tabs to tap, in turn
        const SceneObject* button{};  // the tile's or row's buy button
    };

    static Unlock NextUnlock() {
        Unlock next;
        for (Transform* root : SceneRoots()) {
            for (LicenseStoreEntry* entry :
                 root->object().GetComponentsInChildren<LicenseStoreEntry>(Inactive::Include)) {
                const auto* licence = dynamic_cast<const LicenseData*>(entry->CurrentProduct());
                if (!licence || licence->IsUnlocked() || !licence->HasRequiredStoreLevel()) continue;
                if (next.button && licence->UnitPrice() >= next.price) continue;
                const bool tattoo = dynamic_cast<const TattoosLicenseData*>(licence) != nullptr;
                next = {fmt::format("{} licence {}", tattoo ? "a tattoo" : "a product", licence->LicenseId() + 1),
                        licence->UnitPrice(), tattoo ? "TabAlbum TabTattooLicenses" : "TabManagement TabLicenses",
                        ButtonIn(entry->object())};
            }
        }
        Store* store = TheStore();
        if (!store) return next;
        for (const SectionData* section : store->GetAllSections()) {
            if (!section || section->IsUnlocked() || !section->IsAvailable()) continue;
            if (next.button && section->Price() >= next.price) return next;
            for (Transform* root : SceneRoots()) {
                for (SectionBuyEntry* row :
                     root->object().GetComponentsInChildren<SectionBuyEntry>(Inactive::Include)) {
                    const Transform* name = row->transform().Find("Texts/Name");
                    const Label* label = name ? name->object().GetComponent<Label>() : nullptr;
                    if (!label || label->Text() != section->GetName()) continue;
                    return {fmt::format("section {}", section->SectionId() + 1), section->Price(),
                            "TabManagement TabSections", ButtonIn(row->object())};
                }
            }
        }
        return next;
    }

    /// The buy button of a tile or row.
    static const SceneObject* ButtonIn(const SceneObject& tile) {
        for (const Transform* child : tile.transform().Children()) {
            if (child->object().Name() == "BuyButton") return &child->object();
            if (const SceneObject* button = ButtonIn(child->object())) return button;
        }
        return nullptr;
    }

    void BuyUnlock(const Unlock& next) {
        OpenComputer();
        for (size_t at = 0; at < next.tabs.size();) {
            const size_t end = std::min(next.tabs.find(' ', at), next.tabs.size());
            Do(fmt::format("tap widget {}", next.tabs.substr(at, end - at)));
            Do("wait 0.5");
            at = end + 1;
        }
        const int unlocksBefore = Unlocks();
        const float spentBefore = spent;
        Spend([this, &next] {
            driver.TapWidget(const_cast<SceneObject&>(*next.button));
            Do("wait 1");
        });
        invested += spent - spentBefore;
        CloseComputer();
        if (Unlocks() == unlocksBefore) throw Driver::Failure{"the buy button of " + next.what + " bought nothing"};
        driver.out << fmt::format("autoplay: bought {} for {:.2f} on day {} at {:.1f} min\n", next.what, next.price,
                                  PlayDay(), Minutes());
    }

    static int Unlocks() {
        const DataSaver& saver = *DataSaver::Instance;
        return static_cast<int>(saver.GetUnlockedLicenses().size() + saver.GetUnlockedTattoosLicenses().size()) +
               saver.GetStoreEnlargements();
    }

    // A second chair, in the first section: the customers come to a free chair, so one chair limits the tattoos of a
    // day. The player paints and cleans at either chair; on the days with a hired tattoo maker and cleaner they take
    // what the player has not begun.

    /// The add button of the chair's tile on the furniture tab, and the chair's price.
    struct ChairOffer {
        const SceneObject* add{};
        float price = 0;
    };

    static ChairOffer ChairTile() {
        for (Transform* root : SceneRoots()) {
            for (FurnitureEntry* entry : root->object().GetComponentsInChildren<FurnitureEntry>(Inactive::Include)) {
                const auto* piece = dynamic_cast<const FurnitureData*>(entry->CurrentProduct());
                if (!piece || piece->FurnitureName() != "FURNITURE_TATTOO_CHAIR") continue;
                const Transform* add = entry->transform().Find("AddToCartButton");
                return {add ? &add->object() : nullptr, piece->UnitPrice()};
            }
        }
        return {};
    }

    static int ChairCount() { return static_cast<int>(Chairs().size()); }

    /// Once the first section is built there is room for it; the chair must leave money for a day of the staff and
    /// for goods. It comes with the next delivery, so none may be on its way.
    bool SecondChairWanted(const ChairOffer& offer) {
        return offer.add && ChairCount() == 1 && !chairBought && DataSaver::Instance->GetStoreEnlargements() >= 1 &&
               Dollars() >= offer.price + makerWage + cleanerWage + stockReserve &&
               !FindObject("Delivery Spot/cardbox-furniture") && !Shown("NextDelivery") &&
               GameTimeManager::Instance->CurrentDayState() == DayStateType::Day;
    }

    /// Once the first section is built, the second chair and a day of its staff come before the next licence.
    float SavedForTheChair() const {
        if (ChairCount() != 1 || chairBought || DataSaver::Instance->GetStoreEnlargements() < 1) return 0;
        return ChairTile().price + makerWage + cleanerWage;
    }

    void BuyChair(const ChairOffer& offer) {
        OpenComputer();
        Do("tap widget TabShop");
        Do("wait 0.5");
        Do("tap widget TabFurniture");
        Do("wait 0.5");
        const float before = Dollars();
        const float spentBefore = spent;
        Spend([this, &offer] {
            driver.TapWidget(const_cast<SceneObject&>(*offer.add));
            Do("wait 0.3");
            Do("tap widget CartBuy");
            Do("wait 0.5");
        });
        invested += spent - spentBefore;
        CloseComputer();
        if (Dollars() >= before) throw Driver::Failure{"the chair's purchase took no money"};
        chairBought = true;
        driver.out << fmt::format("autoplay: bought a second chair for {:.2f} on day {}\n", before - Dollars(),
                                  PlayDay());
        Do("wait until object \"Delivery Spot/cardbox-furniture\" exists for 240");
        PlaceChair();
    }

    /// Takes the delivered furniture box, opens it, walks with the piece to `place` and sets it down where the aim at
    /// `spot` shows. Meanwhile the piece in the hands is the one meant to be there, not one picked up by a stray tap.
    void UnpackFurniture(std::string_view place, float within, std::string_view spot) {
        unpackingFurniture = true;
        try {
            PickUp("Delivery Spot/cardbox-furniture");
            Do("tap text \"Open\"");
            Do("wait 0.8");
            Do(fmt::format("walk to \"{}\" within {} for 20", place, within));
            Do(fmt::format("aim at \"{}\"", spot));
            Do("wait 0.3");
            Do("tap text \"Place\"");
            Do("wait 1");
        } catch (...) {
            unpackingFurniture = false;
            throw;
        }
        unpackingFurniture = false;
    }

    /// Unpacks the bought chair from its box and sets it down in the middle of the first section's left half.
    void PlaceChair() {
        UnpackFurniture("Section 1/Lamp Left", 0.5f, "Next Move Pos");
        if (ChairCount() < 2) throw Driver::Failure{"the second chair was not set down"};
        const TattooingChairFurniture* chair = Chairs().back();
        const Vec3 at = chair->transform().Position();
        driver.out << fmt::format("autoplay: set the second chair down at {:.1f} {:.1f} on day {}\n", at.x, at.z,
                                  PlayDay());
    }

    // Hiring: a cashier serves the till while the player paints and cleans.

    /// The books say a cashier pays when the tattoos painted on the last day less the payments at the till (shoppers'
    /// among them, so it counts low), at what a payment brought on average, come to its wage: it serves the customers
    /// who give up on the queue while the player paints. The wage must leave money for goods.
    bool HiringPays() const {
        return !cashierToday && lastDayUnpaid >= cashierWage && Dollars() >= cashierWage + stockReserve && Till() &&
               !Till()->IsOccupiedByWorker() && GameTimeManager::Instance->CurrentDayState() == DayStateType::Day;
    }

    /// Hires the service's worker for a day on the computer's services tab; the wage is what the money went down by.
    float HireWorker(const std::string& service) {
        OpenComputer();
        Do("tap widget TabManagement");
        Do("wait 0.3");
        Do("tap widget TabServices");
        Do("wait 0.5");
        Do(fmt::format("tap widget \"Service {}/BuyButton\"", service));
        Do("wait 0.5");
        const float before = Dollars();
        Spend([this] {
            Do("tap widget HireWorker/Window/Buttons/Hire");
            Do("wait 0.5");
        });
        CloseComputer();
        if (Dollars() >= before) throw Driver::Failure{"the hire of " + service + " took no wage"};
        ++hires;
        return before - Dollars();
    }

    void HireCashier() {
        cashierWage = HireWorker("cashier");
        cashierToday = true;
        driver.out << fmt::format("autoplay: hired a cashier for {:.2f} on day {}\n", cashierWage, PlayDay());
    }

    static bool Running(std::string_view service) {
        const StoreServicesManager* services = StoreServicesManager::Instance;
        const StoreService* hired = services ? services->GetByID(service) : nullptr;
        return hired && services->IsServiceActive(*hired);
    }

    /// With two chairs, every other day has a tattoo maker and a cleaner, so that the books compare like days with
    /// them and without. A hire lasts a day of the clock from the hour it is made, so it is made as the day opens, and
    /// the next one once the last has run out. The wages must leave money for goods.
    bool ParlourStaffWanted() const {
        return staffDay && !(makerHired && cleanerHired) && TheStore() && TheStore()->IsOpen() &&
               GameTimeManager::Instance->CurrentDayState() == DayStateType::Day &&
               ((!makerHired && !Running(makerService)) || (!cleanerHired && !Running(cleanerService))) &&
               Dollars() >= (makerHired ? 0 : makerWage) + (cleanerHired ? 0 : cleanerWage) + stockReserve;
    }

    void HireParlourStaff() {
        if (!makerHired && !Running(makerService)) {
            makerWage = HireWorker(makerService);
            makerHired = true;
            driver.out << fmt::format("autoplay: hired a tattoo maker for {:.2f} on day {} at {}\n", makerWage,
                                      PlayDay(), ClockTime());
        }
        if (!cleanerHired && !Running(cleanerService)) {
            cleanerWage = HireWorker(cleanerService);
            cleanerHired = true;
            driver.out << fmt::format("autoplay: hired a cleaner for {:.2f} on day {} at {}\n", cleanerWage, PlayDay(),
                                      ClockTime());
        }
    }

    static std::string ClockTime() {
        const int seconds = GameTimeManager::Instance ? static_cast<int>(GameTimeManager::Instance->CurrentTime()) : 0;
        return fmt::format("{:02}:{:02}", seconds / 3600, seconds / 60 % 60);
    }

    /// Each tattoo that a hired maker finished is counted once, at its design's price: a maker's tattoo scores 1.
    void CountMakersTattoos() {
        if (!ClientManager::Instance) return;
        for (const Ref<StoreClient>& client : ClientManager::Instance->ShoppingClients()) {
            const auto* tattooed = client ? client->GetComponent<TattooingClient>() : nullptr;
            if (!tattooed || !tattooed->HasDoneTattoo() || !tattooed->TattooDoneByWorker()) continue;
            const bool known = std::any_of(makersCustomers.begin(), makersCustomers.end(),
                                           [&](const Ref<StoreClient>& seen) { return seen.get() == client.get(); });
            if (known) continue;
            makersCustomers.push_back(client);
            ++makerTattoos;
            makerWorth += tattooed->DoneTattooData() ? tattooed->DoneTattooData()->MyStorePrice() : 0;
        }
        std::erase_if(makersCustomers, [](const Ref<StoreClient>& seen) { return !seen; });
    }

    /// The books of a day that began with two chairs: the money it brought, with the staff or without, and what the
    /// maker's tattoos were worth against the wages.
    void CountTwoChairDay(int playerTattoos, float net) {
        const int tattoos = makerTattoos - dayMakerTattoos;
        const float worth = makerWorth - dayMakerWorth;
        const bool staffed = makerHired && cleanerHired;
        const float wages = staffed ? makerWage + cleanerWage : 0;
        if (staffed) {
            ++staffedDays;
            netStaffed += net;
            staffedWages += wages;
            staffedMakerTattoos += tattoos;
            staffedMakerWorth += worth;
            staffedPlayerTattoos += playerTattoos;
        } else {
            ++unstaffedDays;
            netUnstaffed += net;
            unstaffedPlayerTattoos += playerTattoos;
        }
        driver.out << fmt::format(
            "autoplay: day {} with two chairs, {}: the player painted {}, the tattoo maker {} worth {:.2f}{}; the "
            "day's trade brought {:+.2f}\n",
            PlayDay(), staffed ? "a tattoo maker and a cleaner hired" : "no staff hired", playerTattoos, tattoos, worth,
            staffed ? fmt::format(" against wages of {:.2f}", wages) : "", net);
    }

    /// A move that failed halfway may leave a box in the hands, and a tap with a box in them is no tap on the chair:
    /// it goes on the floor, to be taken up by the next restock.
    void PutDownTheBox() {
        const InteractionSystem* system = InteractionSystem::Instance;
        if (!system || !dynamic_cast<const CardboxGeneral*>(system->GetGrabbedObject()) || !Visible("Throw")) return;
        Try("tap text \"Throw\"");
        Do("wait 1.5");
    }

    // One move of a day: the most pressing thing first.

    void PlayAMove() {
        CloseCards();
        PutDownTheBox();
        const int moveDay = DayNumber();
        if (Shown("EndDay")) {
            EndTheDay();
        } else if (TattooToPayFor() && !(Till() && Till()->IsOccupiedByWorker())) {
            // A tattoo is the dearest thing sold, and its customer gives up on a queue that nobody serves.
            Attempt("taking a tattoo's payment", [this] {
                if (!(Till() && Till()->PlayerServes())) GoToTill();
                Do("serve till for 20");
            });
        } else if (ParlourStaffWanted()) {
            Attempt("hiring a tattoo maker and a cleaner", [this] { HireParlourStaff(); });
        } else if (TattooingChairFurniture* chair = NearestChair(
                       [](const TattooingChairFurniture& at) { return Waits(at) && !HiredFor(makerService, at); })) {
            Attempt("painting a tattoo", [this, chair] { Paint(*chair); });
        } else if (TattooingChairFurniture* dirty = NearestChair([](const TattooingChairFurniture& at) {
                       return at.IsDirty() && !at.WhileCleaning() && !HiredFor(cleanerService, at);
                   })) {
            Attempt("cleaning a chair", [this, dirty] { Clean(*dirty); });
        } else if (TheStore() && !TheStore()->IsOpen() &&
                   GameTimeManager::Instance->CurrentDayState() == DayStateType::Day) {
            Attempt("opening the shop", [this] { OpenTheShop(); });
        } else if (ChairCount() == 1 && chairBought && FindObject("Delivery Spot/cardbox-furniture")) {
            Attempt("setting the second chair down", [this] { PlaceChair(); });
        } else if (BoxWaiting() && RoomOnShelves()) {
            Attempt("restocking", [this] { Restock(); });
        } else if (const ChairOffer offer = ChairTile(); SecondChairWanted(offer)) {
            Attempt("buying a second chair", [this, offer] { BuyChair(offer); });
        } else if (GoodsLow() && !Shown("NextDelivery") && Dollars() >= boxPrice) {
            Attempt("ordering goods", [this] { Buy("TabProducts", "ShopPages/Products"); });
        } else if (const Unlock next = NextUnlock();
                   next.button && Dollars() >= next.price + stockReserve + SavedForTheChair()) {
            Attempt("buying " + next.what, [this, next] { BuyUnlock(next); });
        } else if (HiringPays()) {
            Attempt("hiring a cashier", [this] { HireCashier(); });
        } else {
            if (!(Till() && Till()->PlayerServes())) Attempt("going to the till", [this] { GoToTill(); });
            if (!Try("serve till for 20")) {
                // Nobody came: a short look round for the rest.
                if (lastFailure.find("no sale was done") == std::string::npos) Fault("serving: " + lastFailure);
            }
        }
        WatchPeople();
        CountDeliveries();
        if (DayNumber() != moveDay) dayStart = driver.clockElapsed;
    }

    /// Each box of goods is counted once, with what it holds when it is first seen.
    void CountDeliveries() {
        for (CardboxGeneral* box : Environment::Instance->GetAllCardboxes()) {
            auto* goods = dynamic_cast<Cardbox*>(box);
            if (!goods || goods->Products().empty()) continue;
            const bool known =
                std::any_of(boxes.begin(), boxes.end(), [&](const Ref<Cardbox>& seen) { return seen.get() == goods; });
            if (known) continue;
            boxes.emplace_back(goods);
            delivered += static_cast<int>(goods->Products().size());
        }
        std::erase_if(boxes, [](const Ref<Cardbox>& seen) { return !seen; });
    }

    /// Every good that came is on a shelf, in a box, in the stockroom, or sold, or it left in the bag of a customer
    /// who gave up on the queue: what is missing is reported as lost, and more goods than came is a fault.
    int LostGoods(const GoodsCount& goods) {
        const int accounted = goods.onShelves + goods.inBoxes + goods.stockroom + goods.elsewhere + sold;
        if (accounted > delivered) {
            Fault(
                fmt::format("{} goods came, but {} are on shelves, {} in boxes, {} in the stockroom, {} elsewhere "
                            "and {} sold",
                            delivered, goods.onShelves, goods.inBoxes, goods.stockroom, goods.elsewhere, sold));
        }
        return delivered - accounted;
    }

    template <class Moves>
    void Attempt(std::string_view what, Moves moves) {
        doing = what;
        try {
            moves();
        } catch (const Driver::Failure& failure) {
            if (gaveUp) throw;
            driver.ReleaseAll();
            Fault(fmt::format("{} failed: {}", what, failure.message));
            // A move that failed at the computer leaves it open over everything that the next moves tap.
            if (Visible("Shop computer")) CloseComputer();
            if (++failedInARow >= 20) {
                Try("screenshot autoplay-failure.png");
                throw Driver::Failure{"the autoplayer failed twenty moves in a row (autoplay-failure.png)"};
            }
            return;
        }
        failedInARow = 0;
        CheckInput();
    }

    /// After a move the interface answers: the settings open on a tap, and close again.
    void CheckInput() {
        CloseCards();
        if (Till() && Till()->PlayerServes()) return;
        if (!Shown("SettingsButton")) {
            Fault("after the move the settings button is not shown");
            return;
        }
        if (!Try("tap widget SettingsButton") || !Try("wait until widget Header/Close shown for 3")) {
            Fault(fmt::format("a tap on the settings button does not answer: the input is locked ({}; {})", lastFailure,
                              WhatCovers("SettingsButton")));
            return;
        }
        Do("wait 0.5");
        if (!Try("tap widget Header/Close") || !Try("wait until widget SettingsButton shown for 3"))
            Fault("the settings do not close again");
    }

    /// A customer with a finished tattoo who has not paid for it yet.
    static bool TattooToPayFor() {
        if (!ClientManager::Instance) return false;
        for (const Ref<StoreClient>& client : ClientManager::Instance->ShoppingClients()) {
            const auto* tattooed = client ? client->GetComponent<TattooingClient>() : nullptr;
            if (tattooed && tattooed->HasDoneTattoo()) return true;
        }
        return false;
    }

    static bool BoxWaiting() {
        for (CardboxGeneral* box : Environment::Instance->GetAllCardboxes()) {
            if (const auto* goods = dynamic_cast<Cardbox*>(box); goods && !goods->Products().empty()) return true;
        }
        return false;
    }

    static bool RoomOnShelves() {
        for (Shelf* shelf : Shelves()) {
            if (!ShelfFull(*shelf)) return true;
        }
        return false;
    }

    static bool GoodsLow() {
        const GoodsCount goods = CountGoods();
        return goods.onShelves + goods.inBoxes < lowGoods;
    }

    /// Customers move or change what they do; one that stands still for four minutes of play while the till is
    /// served is stuck. A queue that nobody serves stands still by right.
    void WatchPeople() {
        if (!ClientManager::Instance) return;
        const double now = Minutes();
        if (!(Till() && (Till()->PlayerServes() || Till()->IsOccupiedByWorker()))) {
            people.clear();
            return;
        }
        std::vector<Watched> seen;
        for (const Ref<StoreClient>& client : ClientManager::Instance->ShoppingClients()) {
            if (!client) continue;
            Watched watched{client.get(), client->transform().Position(), now};
            for (const Watched& before : people) {
                if (before.client == watched.client && Distance(before.at, watched.at) < 0.05f) {
                    watched.since = before.since;
                }
            }
            if (now - watched.since > 4 && !watched.reported) {
                Fault(fmt::format("{} has stood at {:.1f} {:.1f} for {:.1f} min", client->object().Name(), watched.at.x,
                                  watched.at.z, now - watched.since));
                watched.reported = true;
            }
            for (const Watched& before : people) {
                if (before.client == watched.client && before.reported) watched.reported = true;
            }
            seen.push_back(watched);
        }
        people = std::move(seen);
    }

    void EndTheDay() {
        CheckLedger();
        CountDeliveries();
        const GoodsCount goods = CountGoods();
        const int lost = LostGoods(goods);
        const DayMark now = Mark();
        const double minutes = Clock(driver.clockElapsed - dayStart).count() / 60;
        std::string unlocked;
        if (now.licences > dayMark.licences) unlocked += fmt::format(" licence+{}", now.licences - dayMark.licences);
        if (now.tattooLicences > dayMark.tattooLicences)
            unlocked += fmt::format(" tattoo-licence+{}", now.tattooLicences - dayMark.tattooLicences);
        if (now.sections > dayMark.sections) unlocked += fmt::format(" section+{}", now.sections - dayMark.sections);
        if (now.level > dayMark.level) unlocked += fmt::format(" level {}", now.level);
        const int paid = now.checkouts - dayMark.checkouts;
        const int painted = now.tattoos - dayMark.tattoos;
        const float takings = now.dollars - dayMark.dollars + spent;
        const float unpaid =
            paid > 0 ? static_cast<float>(std::max(0, painted - paid)) * takings / static_cast<float>(paid) : 0;
        driver.out << fmt::format(
            "day {:2}: {:5.1f} min, ${:8.2f} ({:+.2f}), spent {:.2f}, sold {:3}, tattoos {}{} ({} payments at the "
            "till, "
            "about {:.0f} dollars unpaid, painted at {:.2f} on average), goods {} on shelves {} in boxes {} in the "
            "stockroom{}, {} lost so far; unlocked:{}{}\n",
            PlayDay(), minutes, now.dollars, now.dollars - dayMark.dollars, spent, now.sold - dayMark.sold, painted,
            makerTattoos > dayMakerTattoos ? fmt::format(" and {} by the tattoo maker", makerTattoos - dayMakerTattoos)
                                           : "",
            paid, unpaid, Mean({scores.begin() + std::ptrdiff_t(dayScoresFrom), scores.end()}), goods.onShelves,
            goods.inBoxes, goods.stockroom, goods.elsewhere ? fmt::format(", {} elsewhere", goods.elsewhere) : "", lost,
            unlocked.empty() ? " nothing" : unlocked, cashierToday ? "; a cashier served" : "");
        // What the day's trade brought, before what it spent on licences, sections and furniture.
        const float trade = now.dollars - dayMark.dollars + invested;
        if (twoChairsToday) {
            CountTwoChairDay(now.painted - dayMark.painted, trade);
            lastDayStaffed = makerHired && cleanerHired;
        } else if (ChairCount() == 1 && dayMark.sections >= 1) {
            ++oneChairDays;
            tradeOneChair += trade;
        }
        invested = 0;
        if (cashierToday) {
            ++cashierDays;
            netWithCashier += now.dollars - dayMark.dollars;
        } else if (PlayDay() > 1) {
            ++plainDays;
            netWithout += now.dollars - dayMark.dollars;
        }
        lastDayUnpaid = unpaid;
        cashierToday = false;
        driver.out.flush();
        if (picturesEvery > 0 && (PlayDay()) % picturesEvery == 0)
            Try(fmt::format("screenshot autoplay-day-{:02}.png", PlayDay()));
        const int day = DayNumber();
        FinishOpenSale();
        // A card that came up over the button since the move began is closed, and the tap made again.
        if (!Try("tap widget EndDay")) {
            const std::string covered = WhatCovers("EndDay");
            CloseCards();
            Do("wait 1");
            if (!Try("tap widget EndDay")) {
                Try("screenshot autoplay-end-day.png");
                throw Driver::Failure{fmt::format("End Day could not be tapped: {} ({}, then {}; autoplay-end-day.png)",
                                                  lastFailure, covered, WhatCovers("EndDay"))};
            }
        }
        Do("wait 2");
        if (DayNumber() == day) Fault("End Day did not bring the next day");
        spent = 0;
        twoChairsToday = ChairCount() >= 2;
        staffDay = twoChairsToday && !lastDayStaffed;
        makerHired = cleanerHired = false;
        dayMakerTattoos = makerTattoos;
        dayMakerWorth = makerWorth;
        dayScoresFrom = scores.size();
        dayMark = Mark();
        dayStart = driver.clockElapsed;
        ledgerDollars = Dollars();
        income = 0;
    }

    struct Watched {
        const StoreClient* client = nullptr;
        Vec3 at{0};
        double since = 0;
        bool reported = false;
    };

    Driver& driver;
    const int days;
    const int picturesEvery;
    int firstDay = 0;
    int faults = 0;
    int adverts = 0;
    int failedInARow = 0;
    std::string lastFailure;
    double firstTattooMinutes = 0;
    int tattoosPainted = 0;
    std::vector<float> scores;  // of the tattoos painted, in turn
    size_t dayScoresFrom = 0;   // the first of them painted today
    /// The point moves so many pixels a frame while it paints, as a careful hand does: 240 a second.
    static constexpr float paintSpeed = 4;
    /// The brush paints only after it has been held still this long (it arms in half a second), in seconds.
    static constexpr float armSeconds = 0.6f;
    // The books: money since the last check, and goods.
    float ledgerDollars = 0;
    float income = 0;
    float spent = 0;
    int purchases = 0;
    int sold = 0;
    int checkouts = 0;  // payments at the till
    int delivered = 0;
    std::vector<Ref<Cardbox>> boxes;           // the boxes of goods counted in `delivered`
    static constexpr float boxPrice = 10;      // dollars: a box of the first goods costs 9.60
    static constexpr float hireReserve = 500;  // dollars
    static constexpr int lowGoods = 24;        // a box more is ordered below so many goods on boards and in boxes
    int hires = 0;
    /// A day that has not ended after so long of play at speed 1 ends the run: a day takes about 10 minutes.
    static constexpr double dayLimitMinutes = 45;
    bool gaveUp = false;
    bool closingCards = false;  // the cards between jobs are being closed: no tap closes them again
    const Furniture* carriedFurniture = nullptr;
    bool unpackingFurniture = false;  // a bought piece, from its box to its place
    std::string doing = "the tutorial";
    static constexpr float stockReserve = 3 * boxPrice;  // dollars kept for goods when buying anything else
    float cashierWage = 100;                             // dollars a day, until a hire tells the real one
    bool cashierToday = false;
    // The second chair and its staff.
    static constexpr const char* makerService = "tattoo_maker";
    static constexpr const char* cleanerService = "tattoo_cleaner";
    bool chairBought = false;
    float makerWage = 80;  // dollars a day, until a hire tells the real ones
    float cleanerWage = 40;
    bool twoChairsToday = false;  // the day began with two chairs
    bool staffDay = false;        // a tattoo maker and a cleaner are to be hired today
    bool lastDayStaffed = false;
    bool makerHired = false;  // today
    bool cleanerHired = false;
    std::vector<Ref<StoreClient>> makersCustomers;  // the customers counted in `makerTattoos`
    int makerTattoos = 0;                           // all the tattoos that hired makers finished
    float makerWorth = 0;                           // their designs' prices
    int dayMakerTattoos = 0;                        // the two, when the day began
    float dayMakerWorth = 0;
    int leftToTheMaker = 0;  // customers the player walked up to but a maker began first
    int staffedDays = 0;     // days that began with two chairs and had the staff
    float netStaffed = 0;
    float staffedWages = 0;
    int staffedMakerTattoos = 0;
    float staffedMakerWorth = 0;
    int staffedPlayerTattoos = 0;
    int unstaffedDays = 0;  // days that began with two chairs and had no staff
    float netUnstaffed = 0;
    int unstaffedPlayerTattoos = 0;
    int oneChairDays = 0;  // days with the first section built and one chair
    float tradeOneChair = 0;
    float invested = 0;       // today, on licences, sections and furniture
    float lastDayUnpaid = 0;  // the worth of the last day's tattoos that were painted and never paid for
    int cashierDays = 0;
    int plainDays = 0;
    float netWithCashier = 0;
    float netWithout = 0;
    DayMark dayMark;
    std::chrono::system_clock::duration dayStart{0};
    std::vector<Watched> people;
};

void Driver::Autoplay(const Command& command) {
    const auto number = [&](size_t at, std::string_view what) {
        try {
            return std::stoi(command.words.at(at));
        } catch (const std::exception&) {
            throw Failure{fmt::format("autoplay: {} is not a whole number", what)};
        }
    };
    const int days = number(0, "the number of days");
    int picturesEvery = 0;
    if (command.words.size() == 3 && command.words[1] == "pictures") {
        picturesEvery = number(2, "the days between pictures");
    } else if (command.words.size() != 1) {
        throw Failure{"autoplay: the form is \"autoplay days N [pictures EVERY]\""};
    }
    if (days < 0) throw Failure{"autoplay: the number of days cannot be below 0"};
    if (!GameManager::Instance || !DataSaver::Instance) throw Failure{"autoplay: the game has no manager"};
    Autoplayer{*this, days, picturesEvery}.Play();
}

}  // namespace ink::playtest
