/*
 * Collects key presses into a text amount, shows it on the keypad and mirrors it to the counter
 * the player works. Each TerminalButton passes its type and number to the screen, which edits the
 * text and then refreshes both displays. Confirming parses the text and lets the counter accept or
 * refuse the amount.
 */
#include "game/checkout/screens/TerminalScreen.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/text/Numbers.h"
#include "engine/ui/Label.h"
#include "game/checkout/Checkout.h"
#include "game/core/SoundEngine.h"
#include "game/interaction/InteractionSystem.h"
#include "game/tutorial/TutorialManager.h"

namespace ink {

INK_REGISTER(TerminalScreen);
INK_REGISTER(TerminalButton);

namespace {

Checkout* WorkedCheckout() {
    return InteractionSystem::Instance ? InteractionSystem::Instance->CurrentCheckout() : nullptr;
}

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void TerminalScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("Payment", Payment);
    fields.Operation("ConfirmPayment", this, &TerminalScreen::ConfirmPayment);
}

void TerminalScreen::Show() {
    // Cleared before UpdateVal, so the counter's display also loses the previous entry.
    currentValue.clear();
    UpdateVal();
    BaseUIScreen::Show();
}

void TerminalScreen::HandleButton(TerminalButtonType type, int number) {
    switch (type) {
        case TerminalButtonType::BACKSPACE:
            if (!currentValue.empty()) currentValue.pop_back();
            break;
        case TerminalButtonType::DOT:
            // The dot uses up one of the eight characters: "12345.67" fills the display, and
            // further keys except backspace change nothing.
            if (currentValue.size() < CHARS_LIMIT) currentValue += '.';
            break;
        case TerminalButtonType::NUMBER:
            if (currentValue.size() < CHARS_LIMIT) currentValue += std::to_string(number);
            break;
    }
    UpdateVal();
}

void TerminalScreen::UpdateVal() {
    Payment->SetText(IsBlank(currentValue) ? std::string{} : "$ " + currentValue);
    if (Checkout* checkout = WorkedCheckout()) checkout->UpdateTerminalVal(currentValue);
}

void TerminalScreen::ConfirmPayment() {
    // The dot key appends '.' in every language, so parsing must not follow the player's culture.
    const std::optional<float> value = ParseNumber(currentValue, Culture::Invariant);
    if (!value) {
        Log::Info("Invalid float format");
        if (TutorialManager::Instance) TutorialManager::Instance->ShowInteractionError(ErrorHint::WrongPayment, false);
        return;
    }
    Checkout* checkout = WorkedCheckout();
    // A refused amount and a missing counter end alike: the hint appears, and the typed text stays
    // for correction.
    if (checkout && checkout->TryPayWithCard(*value)) {
        Hide();
    } else {
        if (TutorialManager::Instance) TutorialManager::Instance->ShowInteractionError(ErrorHint::WrongPayment, false);
    }
}

void TerminalButton::Describe(Fields& fields) {
    fields("Number", Number)("ButtonType", ButtonType)("Label", Label)("TerminalScreen", TerminalScreen);
    fields.Operation("HandlePressed", this, &TerminalButton::HandlePressed);
}

void TerminalButton::OnStart() {
    // A screen set through the fields wins; otherwise the key reports to the one found among its
    // parents.
    if (!TerminalScreen) TerminalScreen = GetComponentInParent<ink::TerminalScreen>();
    if (ButtonType == TerminalButtonType::NUMBER && Label) Label->SetText(std::to_string(Number));
}

void TerminalButton::HandlePressed() {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(UIClipType::TERMINAL_CLICK);
    if (TerminalScreen) TerminalScreen->HandleButton(ButtonType, Number);
}

}  // namespace ink
