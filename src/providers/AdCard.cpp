#include "providers/AdCard.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "engine/ui/Widget.h"

namespace ink {

INK_REGISTER(AdCard);

namespace {

/// Whether the gamepad's south and east buttons are down, seen past the card's own hold.
std::pair<bool, bool> PadButtons(Input& input) {
    const Input::Unheld unheld(input);
    return {input.ReadControl("<Gamepad>/buttonSouth") != Vec2{0},
            input.ReadControl("<Gamepad>/buttonEast") != Vec2{0}};
}

/// The card of this run, once made.
struct AdCardState {
    Ref<AdCard> card;
};

}  // namespace

bool AdCard::Show(AdCardKind kind, std::function<void(AdCardOutcome)> onClosed) {
    AdCardState& state = Service<AdCardState>();
    if (state.card && state.card->showing) return false;
    if (!state.card) state.card = &Instantiate<AdCard>(Load<Template>("screens/ad-card"));
    state.card->Open(kind, std::move(onClosed));
    return true;
}

bool AdCard::IsShowing() {
    return Current() != nullptr;
}

AdCard* AdCard::Current() {
    const AdCardState* state = World::Current().Find<AdCardState>();
    return state && state->card && state->card->showing ? state->card.get() : nullptr;
}

void AdCard::Describe(Fields& fields) {
    fields.Required("countdown", countdown)("countdownIcon", countdownIcon)("closeButton", closeButton)(
        "skipButton", skipButton)("progress", progress);
    fields.Operation("Close", this, &AdCard::Close).Operation("Skip", this, &AdCard::Skip);
}

float AdCard::SecondsLeft() const {
    return std::max(0.0f, Length() - static_cast<float>(Time::Real() - openedAt));
}

float AdCard::Length() const {
    return kind == AdCardKind::Rewarded ? rewardedSeconds : interstitialCloseSeconds;
}

bool AdCard::CanClose() const {
    return showing && SecondsLeft() <= 0;
}

void AdCard::Close() {
    if (CanClose()) Finish(AdCardOutcome::Watched);
}

void AdCard::Skip() {
    if (showing && kind == AdCardKind::Rewarded && !CanClose()) Finish(AdCardOutcome::Skipped);
}

void AdCard::OnCreate() {
    SetUpdating(false);
    GetComponent<View>()->SetVisibleInstantly(false);
}

void AdCard::Update() {
    Refresh();
    ReadKeys();
}

void AdCard::ReadKeys() {
    // The card holds the input from everything else, so it reads its own keys past the hold: a player without a
    // pointer closes it with enter or the gamepad's south button, and skips it with escape or the east button.
    Input& input = Service<Input>();
    const Input::Unheld unheld(input);
    const auto [confirmDown, backDown] = PadButtons(input);
    const bool confirm = input.WasKeyPressed("enter") || input.WasKeyPressed("space") || (confirmDown && !padConfirm);
    const bool back = input.WasKeyPressed("escape") || (backDown && !padBack);
    padConfirm = confirmDown;
    padBack = backDown;
    if (confirm || (back && CanClose())) {
        Close();
    } else if (back) {
        Skip();
    }
}

void AdCard::Open(AdCardKind newKind, std::function<void(AdCardOutcome)> onClosed) {
    kind = newKind;
    closed = std::move(onClosed);
    openedAt = Time::Real();
    showing = true;
    // A button already down when the card comes up is no press on it.
    std::tie(padConfirm, padBack) = PadButtons(Service<Input>());
    timeScaleBefore = Time::Scale();
    Time::SetScale(0);
    // The advert has the screen, and the game's music and sounds wait for it.
    if (Audio* audio = World::Current().Find<Audio>()) {
        audioPausedBefore = audio->IsPaused();
        audio->SetPaused(true);
    }
    Service<Input>().Hold(*this);
    Refresh();
    GetComponent<View>()->Show();
    SetUpdating(true);
}

void AdCard::Finish(AdCardOutcome outcome) {
    showing = false;
    Time::SetScale(timeScaleBefore);
    if (Audio* audio = World::Current().Find<Audio>()) audio->SetPaused(audioPausedBefore);
    StartRoutine(Leave());
    if (auto done = std::exchange(closed, {})) done(outcome);
}

Routine AdCard::Leave() {
    // The press or key that closed the card belongs to it for the rest of the frame: the game, which looks at the
    // pointers after the interface, must still find the card under them. So it goes, and the input comes back, in
    // the next frame, unless it was shown again meanwhile.
    co_await NextFrame();
    if (showing) co_return;
    SetUpdating(false);
    Service<Input>().Release(*this);
    GetComponent<View>()->Hide();
}

void AdCard::Refresh() {
    const Localization& texts = Service<Localization>();
    const bool counting = SecondsLeft() > 0;
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
    if (kind == AdCardKind::Rewarded) {
        countdown->SetText(counting ? texts.Format("AD_REWARD_IN", {seconds}) : texts.Get("AD_REWARD_EARNED"));
    } else {
        countdown->SetText(counting ? texts.Format("AD_CLOSE_IN", {seconds}) : texts.Get("AD_THANKS"));
    }
    countdownIcon->SetIcon({counting ? "timer" : "check_circle"});
    progress->SetArea({{0, 0}, {1 - SecondsLeft() / Length(), 1}});
    closeButton->object().SetActive(!counting);
    skipButton->object().SetActive(counting && kind == AdCardKind::Rewarded);
}

}  // namespace ink
