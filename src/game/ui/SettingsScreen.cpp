/*
 * Keeps the settings widgets, the save and the running systems in step. Loading flows from the
 * save to the widgets and then to sound, quality and input; after that each switch handler writes
 * its value to the save object and applies it at once. The switch handlers are attached only when
 * data has loaded, whereas the slider is heard from creation on and needs its own guard.
 * Confirming asks the save object to store what the handlers have put there.
 */
#include "game/ui/SettingsScreen.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SoundEngine.h"
#include "game/player/PlayerInputSystem.h"
#include "game/save/DataSaver.h"

namespace ink {

INK_REGISTER(SettingsScreen);

void SettingsScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("MusicToggle", MusicToggle)
        .Required("SfxToggle", SfxToggle)
        .Required("DualJoystickToggle", DualJoystickToggle)
        .Required("LoweRes", LoweRes)
        .Required("SensitivitySlider", SensitivitySlider);
    fields.Operation("ConfirmSettigns", this, &SettingsScreen::ConfirmSettigns);
    fields.Operation("ShowPrivacy", this, &SettingsScreen::ShowPrivacy);
    fields.Operation("HandleHack", this, &SettingsScreen::HandleHack);
}

void SettingsScreen::OnCreate() {
    BaseUIScreen::OnCreate();
    DataSaver::OnDataLoaded.Subscribe(this, &SettingsScreen::OnDataLoaded);
    SensitivitySlider->onValueChanged.Subscribe(this, &SettingsScreen::SensitivityValueChange);
}

void SettingsScreen::OnDataLoaded() {
    DataSaver& save = *DataSaver::Instance;
    dataLoaded = true;
    // The switches are set without notifying, because on a second load their handlers are already
    // attached and would write the values straight back to the save.
    MusicToggle->SetOnWithoutNotify(!save.HasMusicOff());
    SfxToggle->SetOnWithoutNotify(!save.HasSoundOff());
    DualJoystickToggle->SetOnWithoutNotify(save.HasDoubleJoystick());
    LoweRes->SetOnWithoutNotify(save.HasLowerResolution());

    float sensitivity = save.GetRotationSensitivity();
    // The negated comparison also catches NaN, which fails every ordering test. A saved 0 or 0.2
    // becomes 1, while 0.5 is kept.
    if (!(sensitivity >= minSensitivity)) sensitivity = 1;
    SensitivitySlider->SetValue(sensitivity);
    // The input system gets the value read back from the slider, so the look speed matches what
    // the widget holds.
    if (PlayerInputSystem::Instance) PlayerInputSystem::Instance->ChangeRotationSensitivity(SensitivitySlider->Value());

    if (save.HasLowerResolution() && QualityManager::Instance) QualityManager::Instance->SetLowerResolution(true);
    if (SoundEngine::Instance) {
        SoundEngine::Instance->SetMusic(!save.HasMusicOff());
        SoundEngine::Instance->SetSound(!save.HasSoundOff());
    }
    // The controller flag is the reverse of the saved one: a saved double joystick passes false
    // here, as in OnDualJoystickToggle.
    if (PlayerInputSystem::Instance) PlayerInputSystem::Instance->ChangeControllerType(!save.HasDoubleJoystick());

    // A new game loads twice; the switches take one handler each.
    if (handlersAttached) return;
    handlersAttached = true;
    MusicToggle->onValueChanged.Subscribe(this, &SettingsScreen::OnMusicToggle);
    SfxToggle->onValueChanged.Subscribe(this, &SettingsScreen::OnSfxToggle);
    DualJoystickToggle->onValueChanged.Subscribe(this, &SettingsScreen::OnDualJoystickToggle);
    LoweRes->onValueChanged.Subscribe(this, &SettingsScreen::OnLowerResolutionToggle);
}

void SettingsScreen::SensitivityValueChange(float value) {
    Log::Info("SensitivityValueChange");
    if (PlayerInputSystem::Instance) PlayerInputSystem::Instance->ChangeRotationSensitivity(value);
    // A slider change before loading still reaches the input system, but it must not overwrite a
    // saved sensitivity that has not been read yet.
    if (dataLoaded) DataSaver::Instance->SetRotationSensitivity(value);
}

void SettingsScreen::OnMusicToggle(bool on) {
    // The save stores "off" while the switch means "on", hence the negation. The save instance is
    // used without a check because this handler is attached only after OnDataLoaded has used it.
    DataSaver::Instance->SetMusicOff(!on);
    if (SoundEngine::Instance) SoundEngine::Instance->SetMusic(on);
}

void SettingsScreen::OnSfxToggle(bool on) {
    DataSaver::Instance->SetSfxOff(!on);
    if (SoundEngine::Instance) SoundEngine::Instance->SetSound(on);
}

void SettingsScreen::OnDualJoystickToggle(bool on) {
    DataSaver::Instance->SetDoubleJoystick(on);
    if (PlayerInputSystem::Instance) PlayerInputSystem::Instance->ChangeControllerType(!on);
}

void SettingsScreen::OnLowerResolutionToggle(bool on) {
    DataSaver::Instance->SetLowerResolution(on);
    if (QualityManager::Instance) QualityManager::Instance->SetLowerResolution(on);
}

void SettingsScreen::ConfirmSettigns() {
    if (!IsVisible()) return;
    // Saving is skipped until the data is loaded, so unloaded defaults are not written; the screen
    // closes either way.
    if (DataSaver::Instance && DataSaver::Instance->IsDataLoaded()) DataSaver::Instance->SaveData();
    Hide();
}

void SettingsScreen::ShowPrivacy() {
    if (GameManager::Instance) GameManager::Instance->ShowGDPRFromOptions();
}

void SettingsScreen::HandleHack() {
    // The count goes up before the test, so taps 5, 10 and 15 trigger it and the first tap does
    // not. It also advances when there is no game manager.
    if (++taps % tapsPerHack == 0 && GameManager::Instance) GameManager::Instance->HackStoreLevel();
}

}  // namespace ink
