/*
 * Asks a question whose text, buttons and callbacks all come from one context. SetContext has to
 * come before Show, which copies the message, button visibility and button texts to the widgets.
 * The callbacks are instead looked up in the context at each click, so a context replaced while
 * the dialog is up changes the answers at once but the looks only at the next Show.
 */
#include "game/ui/AcceptOrRejectGenericDialog.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

namespace ink {

INK_REGISTER(AcceptOrRejectGenericDialog);

void AcceptOrRejectGenericDialog::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("messageLabel", messageLabel)
        .Required("acceptButton", acceptButton)
        .Required("rejectButton", rejectButton)("acceptButtonImage", acceptButtonImage)(
            "defaultAcceptButtonSprite", defaultAcceptButtonSprite)("rejectButtonImage", rejectButtonImage)(
            "defaultRejectButtonSprite", defaultRejectButtonSprite)("acceptButtonText", acceptButtonText)(
            "rejectButtonText", rejectButtonText)("defaultAcceptText", defaultAcceptText)("defaultRejectText",
                                                                                          defaultRejectText);
    fields.Operation("ResetButtonsSprites", this, &AcceptOrRejectGenericDialog::ResetButtonsSprites);
    fields.Operation("SwapButtonsSprites", this, &AcceptOrRejectGenericDialog::SwapButtonsSprites);
}

void AcceptOrRejectGenericDialog::OnCreate() {
    BaseUIScreen::OnCreate();
    // The listeners are ours alone: a click reaches the context only while the dialog is up.
    acceptButton->onClick.Subscribe(this, [this] { Answer(true); });
    rejectButton->onClick.Subscribe(this, [this] { Answer(false); });
}

void AcceptOrRejectGenericDialog::Answer(bool accept) {
    if (!IsVisible()) return;
    // A missing callback makes the click do nothing. The dialog does not hide itself here in
    // either case.
    const std::function<void()>& answer = accept ? context.OnAccept : context.OnReject;
    if (answer) answer();
}

Label* AcceptOrRejectGenericDialog::AcceptText() {
    // Looked up once and then kept. Inactive children are included, so the label is found even
    // while an earlier context has its button switched off.
    if (!acceptButtonText) acceptButtonText = acceptButton->GetComponentInChildren<Label>(Inactive::Include);
    return acceptButtonText;
}

Label* AcceptOrRejectGenericDialog::RejectText() {
    if (!rejectButtonText) rejectButtonText = rejectButton->GetComponentInChildren<Label>(Inactive::Include);
    return rejectButtonText;
}

void AcceptOrRejectGenericDialog::Show() {
    BaseUIScreen::Show();
    // Every Show starts from the default looks, so a caller that wants them swapped has to call
    // SwapButtonsSprites after Show.
    ResetButtonsSprites();
    // Blank means only spaces and the control characters from tab to carriage return, so " \n" is
    // blank and " a" is not. An empty message counts as blank too, and a blank one leaves the
    // label's present text alone.
    const bool blank = std::all_of(context.Message.begin(), context.Message.end(),
                                   [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    if (!blank) messageLabel->SetText(context.Message);
    // Written both ways on each Show, so a button hidden for one caller returns for the next.
    acceptButton->object().SetActive(!context.HideAcceptButton);
    rejectButton->object().SetActive(!context.HideRejectButton);
    WriteButtonText(AcceptText(), defaultAcceptText, context.ChangeAcceptButtonText, context.AcceptButtonText);
    WriteButtonText(RejectText(), defaultRejectText, context.ChangeRejectButtonText, context.RejectButtonText);
}

void AcceptOrRejectGenericDialog::WriteButtonText(Label* label, const TextKey& defaultText, bool change,
                                                  const std::string& text) {
    if (!label) return;
    // A requested change is written even when its text is empty, which clears the label. Without a
    // change, an empty default key leaves the label as it is.
    if (change) {
        label->SetText(text);
    } else if (!defaultText.key.empty()) {
        label->SetKey(defaultText.key);
    }
}

void AcceptOrRejectGenericDialog::ResetButtonsSprites() {
    if (acceptButtonImage && defaultAcceptButtonSprite.style)
        acceptButtonImage->SetStyle(*defaultAcceptButtonSprite.style);
    if (rejectButtonImage && defaultRejectButtonSprite.style)
        rejectButtonImage->SetStyle(*defaultRejectButtonSprite.style);
}

// Crosses the two defaults rather than exchanging the current looks, so calling it twice gives the
// same result as once. ResetButtonsSprites undoes it.
void AcceptOrRejectGenericDialog::SwapButtonsSprites() {
    if (acceptButtonImage && defaultRejectButtonSprite.style)
        acceptButtonImage->SetStyle(*defaultRejectButtonSprite.style);
    if (rejectButtonImage && defaultAcceptButtonSprite.style)
        rejectButtonImage->SetStyle(*defaultAcceptButtonSprite.style);
}

// Replaces the image references with panels found under the buttons, whatever was set before. The
// sprite methods skip an image that is null.
void AcceptOrRejectGenericDialog::FillImages() {
    acceptButtonImage = acceptButton->GetComponentInChildren<Panel>(Inactive::Include);
    rejectButtonImage = rejectButton->GetComponentInChildren<Panel>(Inactive::Include);
}

}  // namespace ink
