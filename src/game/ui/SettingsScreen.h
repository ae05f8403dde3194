#pragma once

#include "game/ui/BaseUIScreen.h"

namespace ink {

class Slider;
class Toggle;

/// Music, sound, the look control, the lower resolution and the look sensitivity, all kept in the save's settings.
/// The switches show the save once it is loaded, and only then do changes reach the save; confirming writes it.
class SettingsScreen final : public BaseUIScreen {
public:
    void Describe(Fields& fields) override;

    void ConfirmSettigns();
    /// Reopens the data choices; the game hears the new answers.
    void ShowPrivacy();
    /// A hidden tap area: every fifth tap raises the store level.
    void HandleHack();

    void OnMusicToggle(bool on);
    void OnSfxToggle(bool on);
    void OnDualJoystickToggle(bool on);
    void OnLowerResolutionToggle(bool on);
    void SensitivityValueChange(float value);

    /// Below it the saved sensitivity counts as unset.
    static constexpr float minSensitivity = 0.3f;
    static constexpr int tapsPerHack = 5;

private:
    void OnCreate() override;
    void OnDataLoaded();

    Ref<Toggle> MusicToggle;
    Ref<Toggle> SfxToggle;
    Ref<Toggle> DualJoystickToggle;
    Ref<Toggle> LoweRes;
    Ref<Slider> SensitivitySlider;
    bool dataLoaded = false;
    bool handlersAttached = false;
    int taps = 0;
};

}  // namespace ink
