#pragma once

#include <functional>
#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Theme.h"
#include "game/ui/BaseUIScreen.h"

namespace ink {

class Button;
class Label;
class Panel;

/// A question with an accept and a reject button. The caller writes the context, shows the dialog, and hides it when
/// its action is done. A caller that changes no button text gets the buttons' own texts, whatever an earlier caller
/// wrote on them.
class AcceptOrRejectGenericDialog final : public BaseUIScreen {
public:
    struct Context {
        std::string Message;
        std::function<void()> OnAccept;
        bool HideAcceptButton = false;
        std::function<void()> OnReject;
        bool HideRejectButton = false;
        bool ChangeAcceptButtonText = false;
        std::string AcceptButtonText;
        bool ChangeRejectButtonText = false;
        std::string RejectButtonText;
    };

    void Describe(Fields& fields) override;

    void SetContext(Context value) { context = std::move(value); }
    const Context& GetContext() const { return context; }
    void Show() override;
    void ResetButtonsSprites();
    void SwapButtonsSprites();
    void FillImages();

private:
    void OnCreate() override;
    Label* AcceptText();
    Label* RejectText();
    /// Without a change the button shows its default text again.
    static void WriteButtonText(Label* label, const TextKey& defaultText, bool change, const std::string& text);
    void Answer(bool accept);

    Context context;
    Ref<Label> messageLabel;
    Ref<Button> acceptButton;
    Ref<Button> rejectButton;
    Ref<Panel> acceptButtonImage;
    Themed<PanelStyle> defaultAcceptButtonSprite;
    Ref<Panel> rejectButtonImage;
    Themed<PanelStyle> defaultRejectButtonSprite;
    Ref<Label> acceptButtonText;
    Ref<Label> rejectButtonText;
    TextKey defaultAcceptText{"UI_OK"};
    TextKey defaultRejectText{"UI_CANCEL"};
};

}  // namespace ink
