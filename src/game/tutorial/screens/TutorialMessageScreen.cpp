/*
 * Shows the tutorial panel and keeps its texts current. The first ShowMessage plays the sound and
 * shows the panel, and later calls only write the two labels. Hide leaves tutorialVisible set,
 * which is why a later message does not bring the panel back and WasShown stays true.
 */
#include "game/tutorial/screens/TutorialMessageScreen.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/SoundEngine.h"

namespace ink {

INK_REGISTER(TutorialMessageScreen);

void TutorialMessageScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("TutorialTitle", TutorialTitle).Required("TutorialContent", TutorialContent);
    fields.Required("Content", Content);
    fields.Operation("Punch", this, &TutorialMessageScreen::Punch);
}

void TutorialMessageScreen::ShowMessage(const std::string& title, const std::string& content) {
    if (!tutorialVisible) {
        if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(UIClipType::NOTIFICATION);
        Log::Info("Shiowing tutorial message");
        Show();
        tutorialVisible = true;
    }
    TutorialTitle->SetText(title);
    TutorialContent->SetText(content);
}

void TutorialMessageScreen::Punch() {
    // A punch that is still wobbling would leave the panel at its size of the moment.
    if (punch.IsActive()) punch.Complete();
    // The tween is kept so that the next call can tell whether it is still running and finish it
    // first.
    punch = TweenPunchScale(*Content, punchSize, punchTime, punchVibrato, 1);
}

void TutorialMessageScreen::Hide() {
    Log::Info("Hiding tutorial message");
    BaseUIScreen::Hide();
}

}  // namespace ink
