#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace ink {

class Button;
class Icon;
class Label;
class Widget;

enum class AdCardKind { Interstitial, Rewarded };

/// How an ad on the card ended. A rewarded ad is Watched only when its countdown ran out before it was closed.
enum class AdCardOutcome { Watched, Skipped };

/// The one full-screen advert that both ad stand-ins show, from "screens/ad-card". Only one shows at a time.
///
/// A rewarded ad counts down for rewardedSeconds ("Reward in 5") and offers a small skip control meanwhile; an
/// interstitial shows its close button after interstitialCloseSeconds. While the card is up, game time stands still
/// and no input reaches the world or the interface below it; both come back as they were when it closes.
///
/// The card counts in real time, so it runs on although it stops game time. It is pressed with a pointer, or with
/// enter or space (close) and escape (skip), or the gamepad's south and east buttons. Its object is a root of the
/// scene, made on first use.
class AdCard final : public Component {
public:
    static constexpr float rewardedSeconds = 5;
    static constexpr float interstitialCloseSeconds = 2;

    /// Puts the card up, unless one shows already (then false, and nothing is called). `onClosed` runs when the
    /// player closes it, in the frame of the press.
    static bool Show(AdCardKind kind, std::function<void(AdCardOutcome)> onClosed);
    static bool IsShowing();
    /// The card on the screen, or null.
    static AdCard* Current();

    AdCardKind Kind() const { return kind; }
    /// Seconds of the countdown still to run, 0 once it has ended.
    float SecondsLeft() const;
    /// The player may close it now as watched (a rewarded ad) or at all (an interstitial).
    bool CanClose() const;

    /// The close button's operation: ends the ad once the countdown has run out.
    void Close();
    /// The skip control's operation: ends a rewarded ad before its countdown has run out, without the reward.
    void Skip();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void Update() override;
    void Open(AdCardKind newKind, std::function<void(AdCardOutcome)> onClosed);
    void Finish(AdCardOutcome outcome);
    Routine Leave();
    void Refresh();
    void ReadKeys();
    /// Seconds from the card's opening to the end of its countdown.
    float Length() const;

    AdCardKind kind = AdCardKind::Interstitial;
    std::function<void(AdCardOutcome)> closed;
    double openedAt = 0;  // real time
    float timeScaleBefore = 1;
    bool audioPausedBefore = false;
    bool showing = false;
    bool padConfirm = false;  // the gamepad's buttons in the last frame
    bool padBack = false;
    Ref<Label> countdown;
    Ref<Icon> countdownIcon;
    Ref<Button> closeButton;
    Ref<Button> skipButton;
    Ref<Widget> progress;  // spans the share of the countdown that has passed
};

}  // namespace ink
