/*
 * Shows one store service as a tile, sells it and keeps the tile in step with whether the service
 * is running. Setup ties the tile to its service, and UpdateTexts redraws it, choosing the owned
 * or not owned look by asking StoreServicesManager. While enabled, the tile listens for changes of
 * language and store level and for services starting and stopping; a running time-based service
 * also has a routine that rewrites its time left. Buy charges for and runs an ordinary service
 * itself but hands a worker to the hire dialog, and a completed purchase ends in OnPurchased
 * either way.
 */
#include "game/ui/shop/StoreServiceView.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreService.h"
#include "game/services/StoreServiceContextAction.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/ui/LockedLook.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(StoreServiceView);

namespace {

constexpr char remainingTimeKey[] = "UI_SERVICE_REMAINING_TIME";
constexpr float doneMessageSeconds = 3;

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

// Hides or shows the whole object that the component sits on, not just the component. Parts that
// are not set are skipped.
void SetShown(Component* part, bool shown) {
    if (part) part->object().SetActive(shown);
}

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Without a manager no service counts as running, so the tile takes its not owned look.
bool IsRunning(const StoreService& service) {
    return StoreServicesManager::Instance && StoreServicesManager::Instance->IsServiceActive(service);
}

}  // namespace

void StoreServiceView::Describe(Fields& fields) {
    fields("_nameText", _nameText)("_descriptionText", _descriptionText)("_requiredLevelText", _requiredLevelText);
    fields("_serviceStatusText", _serviceStatusText)("_ownedText", _ownedText)("_purchaser", _purchaser);
    fields("_requiredLevelTextColorAvailable", _requiredLevelTextColorAvailable);
    fields("_requiredLevelTextColorBlocked", _requiredLevelTextColorBlocked);
    fields("_priceText", _priceText)("_icon", _icon)("_contextActionButton", _contextActionButton);
    fields("_contextActionButtonText", _contextActionButtonText);
    fields.Operation("Buy", this, &StoreServiceView::Buy);
    fields.Operation("HandleContextAction", this, &StoreServiceView::HandleContextAction);
}

void StoreServiceView::Setup(StoreService& service) {
    _storeService = &service;
    UpdateTexts();
    if (_icon) _icon->SetTexture(service.Icon);
    // Each call appends an entry, so a second Setup with the same service would list this tile
    // twice.
    service.Views.emplace_back(this);
}

void StoreServiceView::OnEnable() {
    SetShown(_ownedText.get(), false);
    Service<Localization>().LocaleChanged.Subscribe(this, [this] { UpdateTexts(); });
    if (StoreServicesManager* manager = StoreServicesManager::Instance) {
        manager->ServiceDidStarted.Subscribe(this, &StoreServiceView::OnServiceStarted);
        manager->ServiceDidStopped.Subscribe(this, &StoreServiceView::OnServiceStopped);
    }
    GameManager::StoreLevelChanged.Subscribe(this, &StoreServiceView::OnStoreLevelChanged);
    // Catches up with changes of language, level or service state that came while the tile was
    // disabled and not subscribed.
    UpdateTexts();
    if (_storeService && IsRunning(*_storeService)) {
        if (_storeService->ServiceType == StoreServiceType::Permanent) SetOwnedState();
        // OnDisable stopped the routine, so a service that is still running needs it started
        // again.
        if (_storeService->ServiceType == StoreServiceType::TimeBasedService) StartRemainingTime();
    }
}

void StoreServiceView::OnDisable() {
    Service<Localization>().LocaleChanged.Unsubscribe(this);
    if (StoreServicesManager* manager = StoreServicesManager::Instance) {
        manager->ServiceDidStarted.Unsubscribe(this);
        manager->ServiceDidStopped.Unsubscribe(this);
    }
    GameManager::StoreLevelChanged.Unsubscribe(this);
    // Ends the time left loop; OnEnable starts a new one if the service is still running.
    StopAllRoutines();
}

void StoreServiceView::UpdateTexts(std::string_view /*locale*/) {
    // The tile can be enabled before Setup has given it a service, and there is nothing to show
    // until then.
    if (!_storeService) return;
    const StoreService& service = *_storeService;
    if (_nameText) _nameText->SetText(LocalizationManager::GetLocalizedString(service.NameKey));
    if (_descriptionText) _descriptionText->SetText(LocalizationManager::GetLocalizedString(service.DescriptionKey));
    // Asked once, so that the look and the context button below agree.
    const bool running = IsRunning(service);
    if (running) {
        SetOwnedState();
    } else {
        SetNotOwnedState();
    }
    if (_requiredLevelText) {
        // Levels are stored from 0 and shown from 1: a required level of 4 reads as 5.
        _requiredLevelText->SetText(LocalizationManager::GetLocalizedString("UI_REQUIRED_STORE_LEVEL") + " " +
                                    std::to_string(service.RequiredStoreLevel + 1));
        _requiredLevelText->SetColor(service.HasRequiredStoreLevel() ? _requiredLevelTextColorAvailable
                                                                     : _requiredLevelTextColorBlocked);
    }
    ShowBuyLocked(_purchaser.get(), !service.HasRequiredStoreLevel());
    UpdatePrice();
    // The context button appears only for a service that has an action, and only while that
    // service runs.
    if (service.ContextAction) {
        if (_contextActionButtonText) {
            _contextActionButtonText->SetText(
                LocalizationManager::GetLocalizedString(service.ContextAction->ActionKey));
        }
        SetShown(_contextActionButton.get(), running);
    } else {
        SetShown(_contextActionButton.get(), false);
    }
}

void StoreServiceView::UpdatePrice() {
    if (!_storeService || !_priceText) return;
    const std::string price = std::to_string(_storeService->GetPrice());
    // A premium price gets a sprite tag in front and a money price a dollar sign.
    switch (_storeService->PriceType) {
        case PriceType::Premium:
            _priceText->SetText("<sprite index=1> " + price);
            break;
        case PriceType::Money:
            _priceText->SetText("$" + price);
            break;
    }
}

// Once the service runs, the buying parts give way to the status and owned texts. SetNotOwnedState
// switches the same five parts the other way, so a part added to one belongs in the other too.
void StoreServiceView::SetOwnedState() {
    SetShown(_purchaser.get(), false);
    SetShown(_priceText.get(), false);
    SetShown(_requiredLevelText.get(), false);
    SetShown(_serviceStatusText.get(), true);
    SetShown(_ownedText.get(), true);
}

void StoreServiceView::SetNotOwnedState() {
    SetShown(_purchaser.get(), true);
    SetShown(_priceText.get(), true);
    SetShown(_requiredLevelText.get(), true);
    SetShown(_serviceStatusText.get(), false);
    SetShown(_ownedText.get(), false);
    // A service that ran out keeps its last time left, out of sight.
    if (_serviceStatusText && _storeService && _storeService->ServiceType != StoreServiceType::TimeBasedService) {
        _serviceStatusText->SetText("");
    }
}

void StoreServiceView::StartRemainingTime() {
    // Keeps a single loop going however often this is called. It stops every routine of this
    // component, so any other routine added here would end as well.
    StopAllRoutines();
    StartRoutine(ShowRemainingTime());
}

Routine StoreServiceView::ShowRemainingTime() {
    SetShown(_requiredLevelText.get(), false);
    SetShown(_serviceStatusText.get(), true);
    // Tested again after each wait, so the loop ends by itself when the object is inactive or the
    // manager is gone.
    while (_storeService && object().IsActive() && StoreServicesManager::Instance) {
        // Read afresh from the manager each round, not counted down here, so the frames spent
        // waiting add no error.
        const GameTimeSpan left = StoreServicesManager::Instance->GetServiceTimeLeft(*_storeService);
        if (_serviceStatusText) {
            _serviceStatusText->SetText(
                LocalizationManager::GetLocalizedStringParams(remainingTimeKey, {left.ToLocalizedString()}));
        }
        for (int frame = 0; frame < remainingTimeFrames; ++frame) co_await NextFrame();
    }
}

void StoreServiceView::OnServiceStarted(StoreService* service) {
    // The event reports any service that starts, so the tile reacts only when the pointer is its
    // own service.
    if (!_storeService || service != _storeService) return;
    if (service->ServiceType == StoreServiceType::Permanent) SetOwnedState();
    if (service->ServiceType == StoreServiceType::TimeBasedService) StartRemainingTime();
}

void StoreServiceView::OnServiceStopped(StoreService* service) {
    if (!_storeService || service != _storeService) return;
    // Stopped before the redraw, so the loop cannot write a time over it later. UpdateTexts asks
    // the manager again, which must no longer count the service as active by then, or the tile
    // would keep its owned look.
    StopAllRoutines();
    UpdateTexts();
}

void StoreServiceView::OnStoreLevelChanged() {
    // A new level can change the colour of the required level and the locked look of the buy
    // button.
    UpdateTexts();
}

void StoreServiceView::Buy() {
    if (!_storeService) {
        Log::Error("Store Service is not set");
        return;
    }
    StoreService& service = *_storeService;
    StoreServicesManager* manager = StoreServicesManager::Instance;
    // Comes before the money check, so a player whose level is too low hears the wrong sound and
    // is not sent to the bank tab.
    if (!manager || !manager->CanRunService(service) || !service.HasRequiredStoreLevel()) {
        PlayUI(UIClipType::WRONG);
        return;
    }
    if (!service.CanAfford()) {
        PlayUI(UIClipType::WRONG);
        if (GameManager::Instance) GameManager::Instance->ShowBankTab();
        return;
    }
    PlayUI(UIClipType::CLICK);
    // A worker is neither charged for nor started in this method. The dialog opens, Buy returns,
    // and OnPurchased waits for the dialog's second callback.
    if (auto* worker = dynamic_cast<WorkerService*>(&service)) {
        MainUIManager* ui = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
        BuyWorkerScreen* hire = ui ? ui->BuyWorkerScreen.get() : nullptr;
        if (!hire) {
            Log::Error("There is no hire dialog to hire a worker with");
            return;
        }
        hire->Show(
            *worker, [] {},
            [self = Ref(this)] {
                // The callback can come long after Buy has returned, when the tile may be gone, so
                // the reference is tested first.
                if (self) self->OnPurchased();
            });
        return;
    }
    // Reached only after CanAfford has passed. The charge comes before the service is run.
    service.ConsumePriceCurrency();
    manager->RunService(service, EmptyServiceContext{});
    // The price went to the disk at once; what it bought goes with it, so that a crash cannot keep the one without
    // the other.
    if (DataSaver* saver = DataSaver::Instance) saver->SaveData();
    OnPurchased();
}

// Both ways of buying meet here, after the service has been paid for. The done message stays for 3
// seconds, and UpdateTexts lets the tile pick up its owned look.
void StoreServiceView::OnPurchased() {
    if (!_storeService) return;
    MainUIManager* ui = GameManager::Instance ? GameManager::Instance->mainUIManager.get() : nullptr;
    if (ui) ui->EnqueueMessage(LocalizationManager::GetLocalizedString(_storeService->DoneKey), doneMessageSeconds);
    UpdateTexts();
    _storeService->PlayUnlockSequence();
    _storeService->ReportBuy();
    // Raised last, so listeners run after the tile has been redrawn and the purchase reported.
    StoreServicesManager::OnServiceBuy.Raise(_storeService);
}

// The button is hidden when there is no action, but the operation checks for itself and logs an
// error instead of using a null pointer.
void StoreServiceView::HandleContextAction() {
    if (!_storeService) {
        Log::Error("Store service is not set");
        return;
    }
    if (!_storeService->ContextAction) {
        Log::Error("Store service doesn't support context action");
        return;
    }
    _storeService->ContextAction->HandleAction();
}

}  // namespace ink
