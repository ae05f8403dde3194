#include "game/services/screens/BuyWorkerScreen.h"

#include <algorithm>
#include <utility>

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/core/GameManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/save/DataSaver.h"
#include "game/services/RunServiceContext.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"

namespace ink {

INK_REGISTER(BuyWorkerScreen);

namespace {

void PlayUI(UIClipType clip) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayUIClip(clip);
}

constexpr float shakeSeconds = 0.3f;
constexpr float shakeStrength = 0.1f;
constexpr int shakeVibrato = 2;

}  // namespace

void BuyWorkerScreen::Describe(Fields& fields) {
    BaseUIScreen::Describe(fields);
    fields.Required("workerTypeLabel", workerTypeLabel).Required("workerDescriptionLabel", workerDescriptionLabel);
    fields.Required("daysLabel", daysLabel).Required("toPayLabel", toPayLabel);
    fields.Operation("OnMinusClick", this, &BuyWorkerScreen::OnMinusClick);
    fields.Operation("OnPlusClick", this, &BuyWorkerScreen::OnPlusClick);
    fields.Operation("OnHireClick", this, &BuyWorkerScreen::OnHireClick);
    fields.Operation("OnRejectClick", this, &BuyWorkerScreen::OnRejectClick);
}

void BuyWorkerScreen::Show(WorkerService& service, std::function<void()> cancel, std::function<void()> hire) {
    // A caller whose dialog is taken over before it was answered hears that nothing was hired.
    Finish(false);
    workerService = &service;
    onCancel = std::move(cancel);
    onHireWorker = std::move(hire);
    days = WorkerService::MinDays;
    Recalculate();
    workerTypeLabel->SetText(LocalizationManager::GetLocalizedString(service.NameKey));
    workerDescriptionLabel->SetText(LocalizationManager::GetLocalizedString(service.DescriptionKey));
    RenderDays();
    RenderToPay();
    BaseUIScreen::Show();
}

void BuyWorkerScreen::Recalculate() {
    if (!workerService) return;
    toPayBase = workerService->GetPrice(days, discount);
    toPayPremiumValue = workerService->GetPremiumPrice(days);
}

void BuyWorkerScreen::OnMinusClick() {
    days = std::max(WorkerService::MinDays, std::min(days - 1, WorkerService::MaxDays));
    Recalculate();
    RenderDays();
    RenderToPay();
    PlayUI(UIClipType::CLICK);
}

void BuyWorkerScreen::OnPlusClick() {
    days = std::min(days + 1, WorkerService::MaxDays);
    Recalculate();
    RenderDays();
    RenderToPay();
    PlayUI(UIClipType::CLICK);
}

void BuyWorkerScreen::RenderDays() {
    daysLabel->SetText(LocalizationManager::GetLocalizedString("UI_DAYS") + ":" + std::to_string(days));
}

void BuyWorkerScreen::RenderToPay() {
    if (!workerService) return;
    const std::string mark = workerService->GetPriceMark();
    const std::string price = std::to_string(toPayBase);
    // The premium surcharge is paid whenever there is one, so it is shown whenever there is one, discount or not.
    const std::string surcharge =
        toPayPremiumValue > 0 ? " " + std::to_string(toPayPremiumValue) + "<sprite=1> " : std::string{};
    std::string text;
    if (discount == 0) {
        text = surcharge.empty() ? price + " " + mark : price + mark + surcharge;
    } else {
        text = price + mark + surcharge + "<size=70%>(" + LocalizationManager::GetLocalizedString("UI_DISCOUNT") +
               ": " + std::to_string(discount) + " " + mark + ")";
    }
    toPayLabel->SetText(text);
}

bool BuyWorkerScreen::IsPaymentAvailable() const {
    const GameManager* game = GameManager::Instance;
    if (!workerService || !game) return false;
    switch (workerService->PriceType) {
        case PriceType::Premium:
            return game->HasEnoughPremium(toPayBase + toPayPremiumValue);
        case PriceType::Money:
            return game->HasEnoughDollars(toPayBase) && game->HasEnoughPremium(toPayPremiumValue);
    }
    return false;
}

void BuyWorkerScreen::ProcessPayment() {
    GameManager* game = GameManager::Instance;
    if (!workerService || !game) return;
    switch (workerService->PriceType) {
        case PriceType::Premium:
            game->DecreasePremium(toPayBase + toPayPremiumValue);
            return;
        case PriceType::Money:
            game->DecreaseDollars(static_cast<float>(toPayBase));
            if (toPayPremiumValue > 0) game->DecreasePremium(toPayPremiumValue);
            return;
    }
}

void BuyWorkerScreen::OnHireClick() {
    // Only an open dialog hires: one that has gone has answered already.
    if (!workerService || !IsVisible()) return;
    if (!IsPaymentAvailable()) {
        Transform& price = toPayLabel->transform();
        KillTweens(price);
        price.SetLocalScale(Vec3{1});
        TweenPunchScale(price, Vec3{shakeStrength}, shakeSeconds, shakeVibrato, 1);
        Hide();  // answers that nothing was hired
        if (GameManager::Instance) GameManager::Instance->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
        return;
    }
    PlayUI(UIClipType::CLICK);
    StoreServicesManager* manager = StoreServicesManager::Instance;
    if (!manager || !manager->CanRunService(*workerService)) {
        // Hired meanwhile, or gone: nothing is paid, and the caller hears that nothing was hired.
        Hide();
        return;
    }
    // The answer is taken before the dialog goes, so that going does not answer for it.
    std::function<void()> hired = std::exchange(onHireWorker, nullptr);
    onCancel = nullptr;
    Hide();
    ProcessPayment();
    manager->RunService(*workerService, RunWorkerServiceContext{days});
    // The payment went to the disk at once; the hire goes with it, so that a crash cannot keep the one without
    // the other.
    if (DataSaver* saver = DataSaver::Instance) saver->SaveData();
    if (hired) hired();
}

void BuyWorkerScreen::OnRejectClick() {
    Hide();
    PlayUI(UIClipType::CLICK);
}

void BuyWorkerScreen::OnCreate() {
    BaseUIScreen::OnCreate();
    // However the dialog goes (a button, or a caller that hides it), an unanswered caller hears that nothing was
    // hired.
    if (ink::View* view = View()) view->onHide.Subscribe(this, [this] { Finish(false); });
}

void BuyWorkerScreen::Finish(bool hired) {
    std::function<void()> answer = hired ? std::move(onHireWorker) : std::move(onCancel);
    onHireWorker = nullptr;
    onCancel = nullptr;
    if (answer) answer();
}

}  // namespace ink
