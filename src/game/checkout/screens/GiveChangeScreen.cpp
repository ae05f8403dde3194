/*
 * Connects the cash drawer's buttons to the counter the player currently works, looked up afresh
 * on each press. A ChangeButton adds its piece to that counter's pile, while the screen resets or
 * confirms the pile. The counter decides whether the amount is right; the code here turns its
 * answer into an error hint or closes the screen.
 */
#include "game/checkout/screens/GiveChangeScreen.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/ui/Label.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/InteractionSystem.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

INK_REGISTER(GiveChangeScreen);
INK_REGISTER(ChangeButton);

namespace {

Checkout* WorkedCheckout() {
    return InteractionSystem::Instance ? InteractionSystem::Instance->CurrentCheckout() : nullptr;
}

void ShowError(ErrorHint hint, bool left) {
    if (TutorialManager::Instance) TutorialManager::Instance->ShowInteractionError(hint, left);
}

}  // namespace

void GiveChangeScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Operation("ResetChange", this, &GiveChangeScreen::ResetChange);
    fields.Operation("CofirmChange", this, &GiveChangeScreen::CofirmChange);
}

void GiveChangeScreen::ResetChange() {
    if (Checkout* checkout = WorkedCheckout()) checkout->ResetChange();
}

void GiveChangeScreen::CofirmChange() {
    Checkout* checkout = WorkedCheckout();
    if (!checkout) return;
    // Both refusals leave the screen open, so the player can correct the pile and confirm again;
    // only OK closes it.
    switch (checkout->ConfirmChange()) {
        case GiveChangeResult::NOT_ENOUGH:
            ShowError(ErrorHint::WrongChange, true);
            break;
        case GiveChangeResult::TOO_MUCH:
            ShowError(ErrorHint::WrongChangeTooMuch, true);
            break;
        case GiveChangeResult::OK:
            Hide();
            break;
    }
}

void ChangeButton::Describe(Fields& fields) {
    fields("ChangeVal", ChangeVal)("Dollars", Dollars)("Label", Label).Required("MoneyPrefab", MoneyPrefab);
    fields.Operation("GiveChange", this, &ChangeButton::GiveChange);
}

void ChangeButton::OnStart() {
    // A bill of 5 reads "$5" and a coin of 25 reads "25C", though the coin adds 0.25 to the pile.
    if (Label) Label->SetText(Dollars ? "$" + std::to_string(ChangeVal) : std::to_string(ChangeVal) + "C");
}

void ChangeButton::GiveChange() {
    // Failures stay within this press: a missing system is logged and the pile is left as it was.
    // All lookups come before AddMoreChange, so no piece is laid down when the sound or the hint
    // could not follow.
    try {
        if (!InteractionSystem::Instance)
            throw std::runtime_error("ChangeButton GiveChange interactionSystemInstance is null!\n");
        Checkout* checkout = WorkedCheckout();
        if (!checkout) throw std::runtime_error("ChangeButton GiveChange currentCheckout is null!\n");
        if (!SoundEngine::Instance) throw std::runtime_error("ChangeButton GiveChange soundEngineInstance is null!\n");
        if (!TutorialManager::Instance)
            throw std::runtime_error("ChangeButton GiveChange tutorialManagerInstance is null!\n");
        // Asked before the piece is added, whatever its value; a refusal shows the hint and plays
        // no money sound.
        if (!checkout->CanGiveMoreChange()) {
            TutorialManager::Instance->ShowInteractionError(ErrorHint::ToMuchChange, false);
            return;
        }
        checkout->AddMoreChange(*MoneyPrefab, GetChangeValue());
        SoundEngine::Instance->PlayPlayerEffect(Dollars ? PlayerEffect::BILL : PlayerEffect::COIN);
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
    }
}

}  // namespace ink
