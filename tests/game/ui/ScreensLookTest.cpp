// Every general screen, shown in the real game at 4:3 and at 21:9, in English and in German: nothing may be cut off,
// run off the screen, overlap another control or be too small for a finger. With INK_SCREENSHOTS naming a folder,
// the pictures are kept there to be looked at; INK_SCREENSHOT_SIZE (such as 2400x1080) then plays every look at
// that size instead, as in
//     INK_SCREENSHOTS=shots INK_SCREENSHOT_SIZE=1024x768 build/dev/bin/game_tests --gtest_filter='Screens/*16x9*'

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceQueries.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/checkout/screens/GiveChangeScreen.h"
#include "game/checkout/screens/TerminalScreen.h"
#include "game/consent/GDPRMain.h"
#include "game/consent/GDPRUI.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/hotel/HotelRoom.h"
#include "game/hotel/HotelRoomsManager.h"
#include "game/hotel/HotelThemeManager.h"
#include "game/interaction/ActionData.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/shop/ProductData.h"
#include "game/shop/ProductManager.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingBrush.h"
#include "game/tattoo/TattooingClient.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/screens/ControlsTutorialScreen.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/IncomeBonusScreen.h"
#include "game/ui/MainUIManager.h"
#include "game/ui/hotel/AutoCleanRoomScreen.h"
#include "game/ui/hotel/CleaningProgress.h"
#include "game/ui/hotel/EditRoomPriceScreen.h"
#include "game/ui/hotel/RoomEntry.h"
#include "game/ui/hotel/RoomFreeScreen.h"
#include "game/ui/hotel/RoomsStoreView.h"
#include "game/ui/shop/ShopScreen.h"
#include "playtest/Driver.h"
#include "playtest/HotelCommands.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using playtest::Driver;

struct Look {
    const char* name;
    IVec2 size;
    const char* locale;
    const char* device = "en_US";  // how the device writes numbers
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

GDPRUI& Consent() {
    return *FindObject("GDPR")->GetComponent<GDPRUI>();
}

/// A screen as the game opens it, with what it shows filled in as in play.
struct Opening {
    const char* name;
    void (*open)(MainUIManager& ui);
    /// Lines of script that make the screen ready, such as waiting for a canvas whose pictures are drawn meanwhile.
    const char* before = nullptr;
};

/// A customer who wishes for a design of the game, as one sitting in the chair.
TattooingClient& TattooCustomer() {
    static const std::unique_ptr<Template> customer = Template::Parse(R"({ "name": "Tattoo Customer",
        "components": { "TattooingClient": { "availableBodyPartData": ["data/tattoos/body-parts/forearm"] } } })");
    TattooingClient& client = Instantiate<TattooingClient>(*customer);
    client.WantedTattooData(&Load<TattooData>("data/tattoos/designs/anchor"));
    client.BodyPartData(client.AvailableBodyPartData().front());
    return client;
}

std::vector<ActionData*> SomeActions() {
    return {&Load<ActionData>("templates/interactables/actions/pick-up"),
            &Load<ActionData>("templates/interactables/actions/put-on"),
            &Load<ActionData>("templates/interactables/actions/open-storage"),
            &Load<ActionData>("templates/interactables/actions/trash")};
}

/// The hint line at the bottom with the hint that wraps the most.
void ShowLongestHint(MainUIManager& ui) {
    ui.ShowInteractionInfo(LocalizationManager::GetLocalizedString("HINT_ALL_PRODUCTS_SOLD"), "", false);
}

/// The first floor's rooms, set up as a play sets them up.
std::vector<Ref<HotelRoom>> FirstFloorRooms() {
    playtest::InitializeFirstFloor();
    std::vector<Ref<HotelRoom>> rooms;
    for (int index = 0; index < 14; ++index) {
        if (HotelRoom* room = playtest::FirstFloorRoom(index)) rooms.emplace_back(room);
    }
    return rooms;
}

const Opening openings[] = {
    {"overlay",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.UpdateDollars(12345.5f);
         ui.UpdatePremium(250);
         ui.ShowDollarsChange(12.5f);
         ui.UpdateStoreLevel(12, 0.6f);
         const auto actions = SomeActions();
         ui.ShowAvailableActions(&actions);
         ui.ShowEndDayButton(true);
         ui.ShowInteractionInfo("Milk: <sprite=0> 1.20", "Hold to open the box", false);
         ui.StartLongClick();
         ui.UpdateLongClick(0.6f);
     }},
    // The cards that come up while the hint line may show, with its longest hint.
    {"welcome",
     [](MainUIManager& ui) {
         ui.ShowWelcome();
         ShowLongestHint(ui);
     }},
    // The first run's lesson over the overlay; the tutorial panel with a long step and the hand on a button.
    {"controls-lesson",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ControlsTutorialScreen->Show();
     }},
    {"tutorial",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShowTutorialMessage(LocalizationManager::GetLocalizedString("TUTORIAL_OBJECTIVE"),
                                LocalizationManager::GetLocalizedString("HINT_CHANGE_TOO_MUCH"));
         TutorialManager::Instance->ShowGuiHand(Widget::Of(*FindObject("SettingsButton")), {0, -8, 0}, {0, 0, 0}, true);
     }},
    // A shelf's price editor as a new player first opens it, with the hint on how to use it.
    {"edit-price",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         GameManager::Instance->ShowPriceChangeLabel(*ProductManager::Instance->GetAllProducts().front());
     }},
    {"day-end",
     [](MainUIManager& ui) {
         ui.ShowDayEnd();
         ShowLongestHint(ui);
     }},
    // A short note at the top, as after a reward.
    {"note",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         std::string note = LocalizationManager::GetLocalizedString("UI_REWARD_RECEIVED");
         note.replace(note.find("{0}"), 3, "<sprite=0> 10");
         ui.EnqueueMessage(note, 10);
     }},
    {"settings",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShowSettings();
     }},
    {"income-bonus",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.IncomeBonusScreen->Show();
     }},
    {"give-change",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShowGiveChange();
         ui.ShowInteractionInfo(LocalizationManager::GetLocalizedString("HINT_GIVE_CHANGE"), "", true);
     }},
    // The keypad in the tutorial's step at the till, over the tutorial and quest panels.
    {"terminal",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShowTutorialMessage(LocalizationManager::GetLocalizedString("TUTORIAL_OBJECTIVE"),
                                LocalizationManager::GetLocalizedString("HINT_CHANGE_TOO_MUCH"));
         ui.ShowTerminal();
         ui.ShowInteractionInfo(LocalizationManager::GetLocalizedString("HINT_ENTER_PAYMENT"), "", true);
         for (int digit : {1, 2, 3, 4}) ui.TerminalScreen->HandleButton(TerminalButtonType::NUMBER, digit);
     }},
    {"dialog",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.AcceptOrRejectDialog->Show();
     }},
    {"services",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         GameManager::Instance->ShowManagementServices();
     }},
    // The bank's two video offers.
    {"bank",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         GameManager::Instance->ShowBankTab();
     }},
    // The hotel's looks, a page that the game neither fills nor opens: its tab stays hidden.
    {"hotel-looks",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShopScreen->InitHotelThemeProducts(HotelThemeManager::Instance->GetHotelThemeProductsForUI());
         GameManager::Instance->OpenComputer();
         ui.ShopScreen->ShowManagement(ShopScreen::hotelThemesPage);
     }},
    // The tattoo designs, owned ones with their price buttons and locked ones with their licence.
    {"album",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShopScreen->ShowAlbum();
     }},
    // A design's price editor, opened from the album over the computer.
    {"tattoo-price",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.ShopScreen->ShowAlbum();
         GameManager::Instance->ShowEditTattooPriceChangeLabel(Load<TattooData>("data/tattoos/designs/anchor"), [] {});
     }},
    {"hire-worker",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         auto& cashier = dynamic_cast<WorkerService&>(*StoreServicesManager::Instance->GetByID("cashier"));
         ui.BuyWorkerScreen->Show(
             cashier, [] {}, [] {});
         ui.BuyWorkerScreen->OnPlusClick();
         ui.BuyWorkerScreen->OnPlusClick();
     }},
    // The painting of a tattoo, with its question before the hand-in on top.
    {"tattooing",
     [](MainUIManager& ui) {
         ui.WelcomeScreen->Hide();
         GameManager::Instance->ShowInGame();
         GameManager::Instance->StartTattooing(TattooCustomer());
     },
     "wait until widget Tattooing shown for 30"},
    {"tattoo-hand-in",
     [](MainUIManager& ui) {
         ui.WelcomeScreen->Hide();
         GameManager::Instance->ShowInGame();
         GameManager::Instance->StartTattooing(TattooCustomer());
     },
     "wait until widget Tattooing shown for 30\nwait 0.5\ntap widget Tattooing/Tools/Next"},
    // The consent pages, which carry the longest texts, as a new player meets them.
    {"consent-age", [](MainUIManager&) { Consent().EnableGdprPanel(false); }},
    {"consent-summary",
     [](MainUIManager&) {
         Consent().EnableGdprPanel(false);
         Consent().ShowSummaryPage();
     }},
    {"consent-policy",
     [](MainUIManager&) {
         Consent().EnableGdprPanel(false);
         Consent().ShowPolicyPage();
     }},
    {"consent-choices", [](MainUIManager&) { GDPRMain::EnableGdprPanel(); }},
    // The hotel's: the rent editor with a surcharge to pay, a dirty room's cleaning counter and offer, the note that
    // a room is free, and the computer's lists of rooms and of reception upgrades.
    {"hotel-rent",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         GameManager::Instance->ShowPriceRoomChangeLabel(*FirstFloorRooms().front());
         ui.PriceRoomScreen->UpdateSlider(1.075f);
     }},
    // The same editor opened from the computer's list of rooms, over the computer.
    {"hotel-rent-computer",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.InitHotelRooms(FirstFloorRooms());
         ui.ShopScreen->ShowManagement(ShopScreen::hotelRoomsPage);
         ui.ShopScreen->HotelRoomsStoreViewView->RoomEntries().front()->OnChancePriceClick();
     }},
    {"hotel-cleaning",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.CleaningProgress->Show();
         ui.CleaningProgress->UpdateProgress(1, 3);
         ui.AutoCleanRoomScreen->Show();
     }},
    {"hotel-room-free",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.RoomFreeScreen->TryShow(11);
     }},
    {"hotel-rooms",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.InitHotelRooms(FirstFloorRooms());
         ui.ShopScreen->ShowManagement(ShopScreen::hotelRoomsPage);
     }},
    {"hotel-reception",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.InitHotelReceptionUpgrades(HotelRoomsManager::Instance->HotelReceptionUpgradesData());
         ui.ShopScreen->ShowManagement(ShopScreen::hotelReceptionPage);
     }},
    {"hotel-room-level",
     [](MainUIManager& ui) {
         ui.ShowInGame();
         ui.InitHotelRooms(FirstFloorRooms());
         ui.ShopScreen->ShowManagement(ShopScreen::hotelRoomsPage);
         ui.ShopScreen->HotelRoomsStoreViewView->RoomEntries().front()->OnIncreaseLevelClick();
     }},
};

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

/// A row of a scrolling list: it may lie beyond the screen, since the list scrolls it into view; the list itself may
/// not.
bool InScrollingList(SceneObject& object) {
    for (const Transform* at = object.transform().Parent(); at; at = at->Parent()) {
        if (at->object().GetComponent<ScrollView>()) return true;
    }
    return false;
}

/// The whole design on the skin lies where the brush reaches it: a finger beside the painting screen's side panels
/// and below the overlay's counters, whose point lies a little above it.
void ExpectTheDesignWithinReach(const std::map<const SceneObject*, Rect>& rects) {
    const Tattoo* canvas = TattooingManager::Instance->CurrentTattoo();
    ASSERT_TRUE(canvas);
    const Camera& view = *FindObject("Close-up Camera")->GetComponent<Camera>();
    const float above = FindObject("Tattoo Brush")->GetComponent<TattooingBrush>()->offset.y;
    const Transform& design = canvas->layers.front()->visualLayer->transform();
    const Vec3 low = view.WorldToScreenPoint(design.TransformPoint(Vec3{-0.5f, -0.5f, 0}));
    const Vec3 high = view.WorldToScreenPoint(design.TransformPoint(Vec3{0.5f, 0.5f, 0}));
    // A design keeps a clear margin of 10 of its 512 pixels.
    const float margin = (high.x - low.x) * 10 / 512;
    EXPECT_GE(low.x + margin, rects.at(FindObject("Tattooing/Design")).max.x) << "under the left panel";
    EXPECT_LE(high.x - margin, rects.at(FindObject("Tattooing/Tools")).min.x) << "under the right panel";
    EXPECT_LE(high.y - margin, rects.at(FindObject("Overlay/TopLeft")).min.y + above) << "under the counters";
    EXPECT_GE(low.y + margin, above) << "off the bottom";
}

/// The skin's picture reaches past every edge of the screen: no band of the close-up's bare background beside it.
void ExpectTheSkinToFillTheScreen(const Rect& screen) {
    const Tattoo* canvas = TattooingManager::Instance->CurrentTattoo();
    ASSERT_TRUE(canvas && canvas->bodyRenderer);
    const Camera& view = *FindObject("Close-up Camera")->GetComponent<Camera>();
    const SpriteRenderer& skin = *canvas->bodyRenderer;
    const Vec2 half = skin.size / 2.0f;
    const Vec3 low = view.WorldToScreenPoint(skin.transform().TransformPoint(Vec3{-half.x, -half.y, 0}));
    const Vec3 high = view.WorldToScreenPoint(skin.transform().TransformPoint(Vec3{half.x, half.y, 0}));
    constexpr float seam = 0.5f;  // less than a pixel shows no background
    EXPECT_LE(low.x, screen.min.x + seam) << "at the left";
    EXPECT_GE(high.x, screen.max.x - seam) << "at the right";
    EXPECT_LE(low.y, screen.min.y + seam) << "at the bottom";
    EXPECT_GE(high.y, screen.max.y - seam) << "at the top";
}

bool Encloses(SceneObject& outer, SceneObject& inner) {
    for (const Transform* at = &inner.transform(); at; at = at->Parent()) {
        if (&at->object() == &outer) return true;
    }
    return false;
}

class ScreensLookTest : public testing::TestWithParam<Look> {
protected:
    TempDir pictures;
    std::ostringstream out;
};

TEST_P(ScreensLookTest, EveryScreenFitsAndEveryControlTakesAFinger) {
    Look look = GetParam();
    const char* keep = std::getenv("INK_SCREENSHOTS");
    const char* size = std::getenv("INK_SCREENSHOT_SIZE");
    if (keep && size) {
        const auto pixels = ParseSize(size);
        ASSERT_TRUE(pixels) << "INK_SCREENSHOT_SIZE wants WIDTHxHEIGHT, not " << size;
        look.size = *pixels;
    }
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : pictures.Path();
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        const TempDir data;  // a new player each time
        GameSetup setup = Driver::Headless(look.size, {}, data.Path(), 1);
        setup.world.deviceLocale = look.device;
        Driver driver{std::move(setup), out, folder};
        LocalizationManager::SelectLocale(look.locale);
        // A new player answers the consent questions first, and is welcomed.
        driver.Run(playtest::ParseScript("wait 0.5\ntap widget AgeOk\ntap widget SummaryAccept\nwait 0.5", "look.play"),
                   "look.play");
        MainUIManager& ui = *FindObject("UI")->GetComponent<MainUIManager>();
        opening.open(ui);
        const std::string shot = std::string(opening.name) + "-" + look.name + ".png";
        const std::string ready = opening.before ? std::string(opening.before) + "\n" : "";
        driver.Run(playtest::ParseScript(ready + "wait 0.6\nscreenshot " + shot, "look.play"), "look.play");

        const Rect screen{Vec2{0}, Vec2(look.size)};
        const float dp = Canvas::ScreenScale();
        const std::vector<WidgetInfo> shown = ShownWidgets();
        std::map<const SceneObject*, Rect> rects;
        for (const WidgetInfo& widget : shown) {
            if (widget.object) rects[widget.object.get()] = widget.rect;
        }
        std::vector<const WidgetInfo*> controls;
        std::vector<const WidgetInfo*> sticks;  // the on-screen controls, which the overlay must leave free
        for (const WidgetInfo& widget : shown) {
            if (!widget.object) continue;
            // A text that is wider than the panel around it is cut off at the panel's edge.
            if (!widget.isControl && !widget.text.empty() && widget.object->transform().Parent()) {
                const auto parent = rects.find(&widget.object->transform().Parent()->object());
                if (parent != rects.end()) {
                    EXPECT_TRUE(Inside(widget.rect, parent->second, 1))
                        << widget.object->Name() << " sticks out of its panel: " << widget.text;
                }
            }
            if (widget.object->Name() == "Joystick") sticks.push_back(&widget);
            const std::string name = widget.object->Name();
            EXPECT_FALSE(widget.overflows) << name << " cuts its text: " << widget.text;
            if (!InScrollingList(*widget.object)) {
                EXPECT_TRUE(Inside(widget.rect, screen, 1)) << name << " runs off the screen";
            }
            if (!widget.isControl) continue;
            const Vec2 size = widget.rect.Size() / dp;
            EXPECT_GE(std::min(size.x, size.y), 47.5f) << name << " is too small for a finger";
            controls.push_back(&widget);
        }
        for (const WidgetInfo* control : controls) {
            for (const WidgetInfo* stick : sticks) {
                if (!Encloses(*FindObject("Overlay"), *control->object)) continue;  // windows may cover them
                EXPECT_FALSE(Overlap(control->rect, stick->rect))
                    << control->object->Name() << " covers the on-screen stick";
            }
        }
        // The hint line lies on top of the windows drawn before it: it may not cover one of them, unless another
        // screen's veil lies between them. The price editors of a shelf, a room and a design open with the hint on
        // how to use them, which their veils may not dim.
        const SceneObject* hint = FindObject("Messages/Lines/Hint");
        const auto isVeil = [](const WidgetInfo& widget) { return widget.object && widget.object->Name() == "Dim"; };
        const auto line = std::find_if(shown.begin(), shown.end(),
                                       [&](const WidgetInfo& widget) { return widget.object.get() == hint; });
        for (auto window = shown.begin(); window != shown.end(); ++window) {
            if (!window->object || window == line) continue;
            const std::string& name = window->object->Name();
            const std::string& screen = window->object->transform().Parent()->object().Name();
            if (line != shown.end() && window < line && name == "Window" && std::none_of(window, line, isVeil)) {
                EXPECT_FALSE(Overlap(line->rect, window->rect)) << "the hint covers the window of " << screen;
            }
            if (name == "Dim" && (screen == "EditPrice" || screen == "EditRoomPrice" || screen == "EditTattooPrice")) {
                EXPECT_TRUE(line != shown.end() && window < line) << "the hint lies under the veil of " << screen;
            }
        }
        // A window with no veil round it covers the panels of the left column whole or not at all: no stub of one
        // sticks out beside it.
        for (const char* panel : {"TutorialMessage/Panel", "Quest/Panel"}) {
            const auto covered = rects.find(FindObject(panel));
            if (covered == rects.end()) continue;
            for (const WidgetInfo& window : shown) {
                if (!window.object || window.object->Name() != "Window") continue;
                const Transform* screen = window.object->transform().Parent();
                if (!screen || screen->Find("Dim")) continue;
                if (Overlap(covered->second, window.rect)) {
                    EXPECT_TRUE(Inside(covered->second, window.rect, 1))
                        << panel << " sticks out from under " << screen->object().Name();
                }
            }
        }
        if (std::string_view(opening.name) == "tattoo-price") {
            for (const char* control : {"EditTattooPrice/Window/Chosen/Increase", "EditTattooPrice/Window/Confirm"}) {
                EXPECT_TRUE(ReachablePoint(*FindObject(control))) << control << " lies under another screen";
            }
        }
        if (std::string_view(opening.name) == "note") {
            // Its text in the middle of the pill, which is wider than a short note.
            const Rect pill = rects.at(FindObject("TimedMessages/Note"));
            Rect content = rects.at(FindObject("TimedMessages/Note/Icon"));
            content.max = rects.at(FindObject("TimedMessages/Note/Label")).max;
            EXPECT_NEAR(content.Center().x, pill.Center().x, 6 * dp) << "the note's text is off its middle";
        }
        if (std::string_view(opening.name) == "tattooing") {
            ExpectTheDesignWithinReach(rects);
            ExpectTheSkinToFillTheScreen(screen);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                SceneObject& a = *controls[i]->object;
                SceneObject& b = *controls[j]->object;
                if (Encloses(a, b) || Encloses(b, a)) continue;
                // A screen on top may cover the one below.
                if (a.GetComponentInParent<Canvas>() != b.GetComponentInParent<Canvas>()) continue;
                EXPECT_FALSE(Overlap(controls[i]->rect, controls[j]->rect)) << a.Name() << " overlaps " << b.Name();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensLookTest,
                         testing::Values(Look{"16x9-en", {1280, 720}, "en"},
                                         Look{"16x9-de", {1280, 720}, "de", "de_DE"}, Look{"4x3-en", {960, 720}, "en"},
                                         Look{"21x9-en", {1680, 720}, "en"}, Look{"4x3-de", {960, 720}, "de", "de_DE"},
                                         Look{"21x9-de", {1680, 720}, "de", "de_DE"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace ink
