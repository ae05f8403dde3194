#pragma once

#include <string>

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Label;

enum class TerminalButtonType { NUMBER = 0, DOT = 1, BACKSPACE = 2 };

/// The card terminal's keypad: the player types the amount due, which the counter's terminal mirrors, and confirms.
class TerminalScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    /// Starts with nothing typed.
    void Show() override;
    void HandleButton(TerminalButtonType type, int number);
    void UpdateVal();
    /// Reads the typed amount with a dot for the decimals and offers it to the counter.
    void ConfirmPayment();

    const std::string& CurrentValue() const { return currentValue; }

    /// Characters the display takes.
    static constexpr size_t CHARS_LIMIT = 8;

private:
    Ref<Label> Payment;
    std::string currentValue;
};

/// One key of the card terminal.
class TerminalButton final : public Component {
public:
    void Describe(Fields& fields) override;

    void HandlePressed();

private:
    void OnStart() override;

    int Number = 1;
    TerminalButtonType ButtonType = TerminalButtonType::NUMBER;
    Ref<ink::Label> Label;
    Ref<ink::TerminalScreen> TerminalScreen;
};

}  // namespace ink
