#include "game/workers/WorkerBrainTattooChair.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameTimeManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundEngine.h"
#include "game/customers/WalkingClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/shop/Environment.h"
#include "game/shop/Store.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "game/workers/WorkerNPC.h"

namespace ink {

namespace {

AcceptOrRejectGenericDialog* SpeedUpDialog() {
    const GameManager* game = GameManager::Instance;
    MainUIManager* screens = game ? game->mainUIManager.get() : nullptr;
    return screens ? screens->AcceptOrRejectDialog.get() : nullptr;
}

void PlayUI(UIClipType clip) {
    if (SoundEngine::Instance) SoundEngine::Instance->PlayUIClip(clip);
}

}  // namespace

WorkerBrainTattooChair::WorkerBrainTattooChair(WorkerNPC& npc, float actionTickDelay, WorkerService& workerService,
                                               std::string_view randomStream)
    : workerService(&workerService),
      _npc(&npc),
      _delaysMultiplier(npc.WorkSpeed() > 0 ? 1 / npc.WorkSpeed() : 1),
      // A tick of no length would never let the frame go on.
      _actionTickDelay(actionTickDelay > 0 ? actionTickDelay : defaultActionTickDelay),
      random(randomStream) {}

WorkerBrainTattooChair::~WorkerBrainTattooChair() = default;

void WorkerBrainTattooChair::ReportWrongService(const WorkerService& workerService) {
    Log::Error("A tattoo chair's worker needs a service of its own kind, not {}", workerService.ServiceID);
}

std::vector<TattooingChairFurniture*> WorkerBrainTattooChair::Chairs() {
    const Environment* environment = Environment::Instance;
    const Store* store = environment ? environment->GetStore() : nullptr;
    return store ? store->GetTattooingChairFurniture() : std::vector<TattooingChairFurniture*>{};
}

// Life cycle

void WorkerBrainTattooChair::Initialize() {
    if (_npc && _npc->WorkSpeed() > 0) _delaysMultiplier = 1 / _npc->WorkSpeed();
    _state = Phase::Waiting;
    GameTimeManager::e_OnDayStateChanged.Subscribe(this, &WorkerBrainTattooChair::OnDayStateChanged);
    if (StoreServicesManager* services = StoreServicesManager::Instance) {
        services->ServiceDidStopped.Subscribe(this, &WorkerBrainTattooChair::OnServiceDidStopped);
    }
}

void WorkerBrainTattooChair::Shutdown() {
    GameTimeManager::e_OnDayStateChanged.Unsubscribe(this);
    if (StoreServicesManager* services = StoreServicesManager::Instance) services->ServiceDidStopped.Unsubscribe(this);
    // Removed while the player still looks at the offer: nothing is left to answer it.
    if (offeringSpeedUp) {
        offeringSpeedUp = false;
        if (AcceptOrRejectGenericDialog* dialog = SpeedUpDialog()) dialog->Hide();
        if (InteractionSystem* interaction = InteractionSystem::Instance) interaction->LockInput(false);
    }
}

void WorkerBrainTattooChair::Tick() {
    if (_state == Phase::Leaving || pause || !_npc) return;
    if ((_state == Phase::Waiting || _state == Phase::Walking) && WantsToLeave()) {
        _state = Phase::Leaving;
        targetTattooChair = nullptr;
        _npc->GoHome();
        return;
    }
    _actionTickTimer -= Time::Delta();
    // What the frame ran past the tick counts towards the next one, and a frame longer than the tick (the game sped
    // up) runs every tick it spans, so that ticks come every tick delay on average and a job takes the game time
    // drawn for it at any speed, not the frames it spans rounded up.
    while (_actionTickTimer <= 0 && !pause && _state != Phase::Leaving) {
        _actionTickTimer += _actionTickDelay;
        ActionTick();
    }
}

void WorkerBrainTattooChair::ActionTick() {
    switch (_state) {
        case Phase::Working:
            // Each tick counts its nominal length, so a job lasts at least the time drawn for it.
            workTime += _actionTickDelay;
            _npc->UpdateWorkProgressorValue(maxWorkTime > 0 ? std::min(workTime / maxWorkTime, 1.0f) : 1.0f);
            if (workTime > maxWorkTime) EndJob();
            break;
        case Phase::Waiting:
            if (targetTattooChair) {
                if (!MoveToChair(*targetTattooChair)) GiveUpUnreachableChair();
            } else if (!LookForChair()) {
                WalkBackToPost();
            }
            break;
        case Phase::None:
        case Phase::Walking:
        case Phase::Leaving:
            break;
    }
}

bool WorkerBrainTattooChair::WantsToLeave() const {
    return shouldGoHome && !StaysForTheNight();
}

bool WorkerBrainTattooChair::StaysForTheNight() const {
    if (!nightFell || serviceStopped || !ServesCustomers()) return false;
    // Nobody new comes at night, but a customer already in a chair, or on the way to one, would wait there all night
    // and the day could not end.
    return std::ranges::any_of(Chairs(), [this](const TattooingChairFurniture* chair) {
        return chair && (chair->HasIncomingPlayer() || Needs(*chair));
    });
}

// Finding and reaching a chair

TattooingChairFurniture* WorkerBrainTattooChair::FindChair() const {
    TattooingChairFurniture* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    const Vec3 from = _npc->transform().Position();
    for (TattooingChairFurniture* chair : Chairs()) {
        if (!chair || !Needs(*chair)) continue;
        // On equal distances the first in the store's list.
        const float distance = Distance(chair->transform().Position(), from);
        if (distance < nearestDistance) {
            nearest = chair;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool WorkerBrainTattooChair::LookForChair() {
    TattooingChairFurniture* chair = FindChair();
    if (!chair) return false;
    targetTattooChair = chair;
    if (!MoveToChair(*chair)) GiveUpUnreachableChair();
    return true;
}

bool WorkerBrainTattooChair::MoveToChair(TattooingChairFurniture& chair) {
    const Vec3 from = _npc->transform().Position();
    std::vector<Vec3> points;
    for (const Ref<Transform>& point : chair.GetMovePoints()) {
        if (point) points.push_back(point->Position());
    }
    std::ranges::stable_sort(points, {}, [from](Vec3 point) { return Distance(point, from); });

    if (StartsWhereItStands()) {
        for (Vec3 point : points) {
            if (Distance(point, from) >= atApproachPointDistance) continue;
            StartJob();
            return true;
        }
    }
    const Ref<WorkerBrainTattooChair> self(this);
    const auto arrive = [self] {
        if (self && self->_state == Phase::Walking) self->StartJob();
    };
    points.push_back(chair.transform().Position());
    for (Vec3 point : points) {
        if (!_npc->StartWalk(point, arrive)) continue;
        _state = Phase::Walking;
        return true;
    }
    return false;
}

void WorkerBrainTattooChair::GiveUpUnreachableChair() {
    // No way leads there now (the chair stands where nobody can walk, or the floor is being rebuilt): forget it, go
    // back to the post and look again a little later, rather than stand and wait for it for ever.
    DropTarget();
    WalkBackToPost();
    _actionTickTimer = retryWalkDelay;
}

void WorkerBrainTattooChair::WalkBackToPost() {
    // Once on the way, the walk goes on: starting it again every tick would only look for the same path again.
    const WalkingClient* walker = _npc->Walker();
    if (walker && walker->IsMoving()) return;
    _npc->StartWalkToHiredPoint();
}

void WorkerBrainTattooChair::DropTarget() {
    _state = Phase::Waiting;
    targetTattooChair = nullptr;
}

// The job

void WorkerBrainTattooChair::StartJob() {
    TattooingChairFurniture* chair = targetTattooChair.get();
    if (!chair) {
        _state = Phase::Waiting;
        return;
    }
    if (chair->IsGrabbed() || !CanStartAt(*chair)) {
        _npc->StopWalk();
        DropTarget();
        ResetTimer();
        return;
    }
    _state = Phase::Working;
    _npc->TurnTowards(chair->transform().Position(), faceChairTime);
    workTime = 0;
    maxWorkTime = random.Range(MinJobTime(), MaxJobTime());
    _npc->DisableWalking();
    BeginJob(*chair);
    _npc->SetWorkProgressorActive(true);
    _npc->UpdateWorkProgressorValue(0);
}

void WorkerBrainTattooChair::EndJob(bool lookForNext) {
    if (TattooingChairFurniture* chair = targetTattooChair.get()) FinishJob(*chair);
    _npc->SetCanInteract(true);
    _npc->EnableWalking();
    _npc->PlayIdleAnimation();
    DropTarget();
    _npc->SetWorkProgressorActive(false);
    if (!lookForNext || WantsToLeave()) return;
    if (!LookForChair()) WalkBackToPost();
}

void WorkerBrainTattooChair::SetTargetTattooChair(TattooingChairFurniture* chair) {
    targetTattooChair = chair;
}

// The speed-up offer

void WorkerBrainTattooChair::ElseInteractionWhileWorking() {
    AcceptOrRejectGenericDialog* dialog = SpeedUpDialog();
    if (!dialog || _state != Phase::Working) return;
    if (InteractionSystem* interaction = InteractionSystem::Instance) {
        interaction->ClearToInteract();
        interaction->LockInput(true);
    }
    if (GameManager::Instance) GameManager::Instance->HideMessage();
    _npc->SetCanInteract(false);
    // Only the job's time stands still: the worker keeps its chair, and the customer in it.
    pause = true;
    offeringSpeedUp = true;

    const Ref<WorkerBrainTattooChair> self(this);
    AcceptOrRejectGenericDialog::Context context;
    const std::string cost = "<sprite=1> " + std::to_string(SpeedUpPrice());
    context.Message = LocalizationManager::GetLocalizedStringParams("UI_SPEED_UP_WORKING", {cost});
    context.OnAccept = [self] {
        if (self) self->AnswerSpeedUp(true);
    };
    context.OnReject = [self] {
        if (self) self->AnswerSpeedUp(false);
    };
    dialog->SetContext(std::move(context));
    dialog->Show();
}

void WorkerBrainTattooChair::AnswerSpeedUp(bool pay) {
    if (!offeringSpeedUp) return;
    GameManager* game = GameManager::Instance;
    const int cost = SpeedUpPrice();
    bool paid = false;
    bool showBank = false;
    if (pay && game && game->HasEnoughPremium(cost)) {
        game->DecreasePremium(cost);
        PlayUI(UIClipType::NOTIFICATION);
        paid = true;
    } else if (pay) {
        showBank = true;
    }
    CloseSpeedUpOffer();
    if (showBank) {
        if (game) game->ShowBankTab();
        // After the bank's own sound, which would cut it off.
        PlayUI(UIClipType::WRONG);
    }
    if (paid && _state == Phase::Working) EndJob();
}

void WorkerBrainTattooChair::CloseSpeedUpOffer() {
    offeringSpeedUp = false;
    _npc->SetCanInteract(true);
    pause = false;
    if (AcceptOrRejectGenericDialog* dialog = SpeedUpDialog()) dialog->Hide();
    if (InteractionSystem* interaction = InteractionSystem::Instance) interaction->LockInput(false);
}

// The rest of the brain's contract

void WorkerBrainTattooChair::ResetTimer() {
    _actionTickTimer = _actionTickDelay;
}

void WorkerBrainTattooChair::StartWantToGoHome() {
    shouldGoHome = true;
}

void WorkerBrainTattooChair::BeforeDestroyed() {
    if (_state == Phase::Working) EndJob(false);
}

void WorkerBrainTattooChair::Pause() {
    pause = true;
    DropTarget();
}

void WorkerBrainTattooChair::Unpause() {
    pause = false;
}

void WorkerBrainTattooChair::OnDayStateChanged(DayStateType state) {
    if (state != DayStateType::Night) return;
    shouldGoHome = true;
    nightFell = true;
}

void WorkerBrainTattooChair::OnServiceDidStopped(StoreService* service) {
    if (!service || service != workerService) return;
    shouldGoHome = true;
    serviceStopped = true;
}

}  // namespace ink
