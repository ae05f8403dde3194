/*
 * Carries a worker through looking for a job, working and going home. Setup gives it a brain and
 * walks it to the waiting point, StartWork sets the brain running, and Update ticks the brain only
 * while the state is Working. GoHome walks the worker out and then destroys it; DestroyInstant
 * does so without the walk. A tap is answered by state: the hire screen, the lay-off question or
 * the brain's own reply. Callbacks given to walks, timers and screens hold a Ref and test it, as
 * the worker may be gone when they run.
 */
#include "game/workers/WorkerNPC.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customers/WalkingClient.h"
#include "game/customers/WorkProgressor.h"
#include "game/interaction/InteractionSystem.h"
#include "game/services/StoreServicesManager.h"
#include "game/services/WorkerService.h"
#include "game/services/screens/BuyWorkerScreen.h"
#include "game/ui/AcceptOrRejectGenericDialog.h"
#include "game/ui/MainUIManager.h"
#include "game/workers/IWorkerBrain.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerModel.h"

namespace ink {

INK_REGISTER(WorkerNPC);

namespace {

// Used by callbacks that run after the tap is over and so have no source context at hand.
void LockInput(bool flag) {
    if (InteractionSystem* interaction = InteractionSystem::Instance) interaction->LockInput(flag);
}

/// Seconds between two tries of a job seeker whose way to its waiting point was refused.
constexpr float retryWalkDelay = 1;

}  // namespace

void WorkerNPC::Describe(Fields& fields) {
    Interactable::Describe(fields);
    fields("_walkingClient", _walkingClient)("_workerModel", _workerModel)("_outlineFast", _outlineFast)(
        "_availableToHireObject", _availableToHireObject)("_workProgressor", _workProgressor);
}

// Life cycle

void WorkerNPC::OnCreate() {
    Interactable::OnCreate();
    _tapCollider = GetComponent<Collider>();
}

// Keeps the tap collider in step with the flag. Before OnCreate has found the collider, or on an
// object without one, only the flag changes.
void WorkerNPC::SetCanInteract(bool value) {
    Interactable::SetCanInteract(value);
    if (_tapCollider) _tapCollider->SetEnabled(value);
}

// Must come before StartWork, which refuses a worker without a brain. Interaction is off until the
// worker stands at its waiting point.
void WorkerNPC::Setup(const WorkerNPCBaseData& data, std::unique_ptr<IWorkerBrain> brain) {
    _brain = std::move(brain);
    _baseData = data;
    SetDefaultAction(ActionType::TALK);
    SetCanInteract(false);
    state = WorkerState::LookingForJob;
    if (_availableToHireObject) _availableToHireObject->SetActive(true);
    SetWorkProgressorActive(false);
    if (_outlineFast) _outlineFast->SetEnabled(false);
    // Already standing at the waiting point, it can be hired at once.
    const Transform* point = _baseData.LookingForJobPosition.get();
    // A false from StartWalkToOriginPoint can also mean that no way was found, so the distance is
    // checked before the worker is made tappable.
    if (!StartWalkToOriginPoint() && point && Distance(transform().Position(), point->Position()) < atPointDistance)
        SetCanInteract(true);
}

void WorkerNPC::StartWork() {
    // Only a job seeker is put to work: one already working or leaving keeps its brain, and its replacement comes
    // once it has gone.
    if (state != WorkerState::LookingForJob || !_brain) return;
    SetCanInteract(true);
    // Set before Initialize, so that a GoHome reached from inside it finds the state Working and
    // shuts the brain down.
    state = WorkerState::Working;
    _brain->Initialize();
    WorkerWasHired.Raise(this);
    if (_availableToHireObject) _availableToHireObject->SetActive(false);
}

void WorkerNPC::OnServiceStop() {
    SetCanInteract(false);
    StartGoHome();
}

void WorkerNPC::StartGoHome() {
    switch (state) {
        case WorkerState::Working:
            // The state stays Working, so the brain keeps ticking and can finish its job before it
            // leaves. A job seeker has nothing to finish and goes at once.
            if (_brain) _brain->StartWantToGoHome();
            break;
        case WorkerState::LookingForJob:
            GoHome();
            break;
        case WorkerState::GoingHome:
            break;
    }
}

void WorkerNPC::GoHome() {
    // The brain stops before the state changes, because after that neither Update nor OnDestroy
    // reaches it. A worker already going home passes this line untouched and returns at the next,
    // so the event and the walk are not repeated.
    if (state == WorkerState::Working && _brain) _brain->Shutdown();
    if (state == WorkerState::GoingHome) return;
    // An open hire screen listens for this event and closes itself, which also gives the player's
    // input back.
    WorkerStartedGoHome.Raise(this);
    SetCanInteract(false);
    state = WorkerState::GoingHome;
    if (_availableToHireObject) _availableToHireObject->SetActive(false);
    SetWorkProgressorActive(false);
    // DisableWalking may have been called during the work, and the way home needs both the agent
    // and the walking client.
    EnableWalking();
    const Ref<WorkerNPC> self(this);
    // A home that cannot be reached keeps the worker here until the day's end removes it.
    StartWalk(_baseData.HomePosition, [self] {
        if (!self) return;
        // DestroyInstant checks the same flag, so listeners hear of the departure at most once,
        // whichever way the worker goes.
        if (!self->wentHomeRaised) {
            self->wentHomeRaised = true;
            self->WorkerWentHome.Raise(self.get());
        }
        Destroy(self->object());
    });
}

void WorkerNPC::DestroyInstant() {
    if (state == WorkerState::Working && _brain) {
        // BeforeDestroyed comes first, while the brain is not yet shut down. Only this abrupt end
        // calls it; GoHome goes straight to Shutdown.
        _brain->BeforeDestroyed();
        _brain->Shutdown();
    }
    // Nothing of the brain runs from here on.
    state = WorkerState::GoingHome;
    if (!wentHomeRaised) {
        wentHomeRaised = true;
        WorkerWentHome.Raise(this);
    }
    Destroy(object());
}

void WorkerNPC::OnDestroy() {
    // Covers a worker destroyed by other means. GoHome and DestroyInstant leave the state at
    // GoingHome, so the brain is not shut down a second time.
    if (state == WorkerState::Working && _brain) _brain->Shutdown();
    // The screen's callbacks do nothing once the worker is gone, so the input lock taken by
    // OpenHireScreen has to be released here.
    if (hireScreenOpen) {
        hireScreenOpen = false;
        if (MainUIManager* screens = GameManager::Screens(); screens && screens->BuyWorkerScreen)
            screens->BuyWorkerScreen->Hide();
        LockInput(false);
    }
    // As long as the worker is registered, the manager spawns no replacement for its service.
    if (WorkerManager* manager = WorkerManager::Instance) manager->UnregisterWorker(*this);
    Interactable::OnDestroy();
}

// Walking

bool WorkerNPC::StartWalk(Vec3 destination, std::function<void()> reached) {
    if (!_walkingClient) return false;
    const Ref<WorkerNPC> self(this);
    Vec3 target{0};
    const bool found = _walkingClient->TryMoveToOrClosest(destination, target, [self, reached = std::move(reached)] {
        if (!self) return;
        self->PlayIdleAnimation();
        if (reached) reached();
    });
    Log::Info("Trying to walk to ({0}, {1}, {2}), path found: {3}", destination.x, destination.y, destination.z, found);
    // Only a walk that has really begun gets the walking clip; a refused worker would otherwise
    // step on the spot.
    if (found && _workerModel) _workerModel->PlayWalkingAnimation();
    return found;
}

// Returns true only when a walk has started, and then its arrival makes the worker tappable. False
// stands for no point, already there or no way found, and leaves interaction as it was, so the
// caller has to tell these apart.
bool WorkerNPC::WalkToPoint(Transform* point) {
    if (!point) return false;
    if (Distance(transform().Position(), point->Position()) < atPointDistance) return false;
    const Ref<WorkerNPC> self(this);
    const Ref<Transform> target(point);
    return StartWalk(point->Position(), [self, target] {
        if (!self) return;
        // Turns the worker the way the point faces, whatever direction it came from.
        if (target) TweenRotate(self->transform(), LookRotation(target->Forward()), arriveTurnTime);
        self->SetCanInteract(true);
    });
}

bool WorkerNPC::StartWalkToOriginPoint() {
    Transform* point = _baseData.LookingForJobPosition.get();
    if (WalkToPoint(point)) return true;
    // Refused while the floor is not walkable yet: try again shortly, as long as the worker still waits for a job.
    if (point && Distance(transform().Position(), point->Position()) >= atPointDistance) {
        const Ref<WorkerNPC> self(this);
        After(retryWalkDelay, [self] {
            // Asked again after the wait, as the worker may have been hired or sent home in that
            // second. Each refusal books one more try, so the tries go on until a walk starts or
            // this test fails.
            if (self && self->state == WorkerState::LookingForJob && !self->hireScreenOpen)
                self->StartWalkToOriginPoint();
        });
    }
    return false;
}

bool WorkerNPC::StartWalkToHiredPoint() {
    return WalkToPoint(_baseData.HiredPosition.get());
}

void WorkerNPC::StopWalk() {
    if (_walkingClient) _walkingClient->StopWalk();
    PlayIdleAnimation();
}

// The client goes off before the agent, and EnableWalking brings them back in the opposite order,
// so the client is not left enabled over a disabled agent between the two steps.
void WorkerNPC::DisableWalking() {
    if (_walkingClient) _walkingClient->SetEnabled(false);
    if (NavAgent* agent = GetComponent<NavAgent>()) agent->SetEnabled(false);
}

void WorkerNPC::EnableWalking() {
    if (NavAgent* agent = GetComponent<NavAgent>()) agent->SetEnabled(true);
    if (_walkingClient) _walkingClient->SetEnabled(true);
}

void WorkerNPC::TurnTowards(Vec3 target, float seconds) {
    Vec3 direction = target - transform().Position();
    // Height is dropped so that the worker turns without tilting. From the origin to (3, 2, 4) the
    // direction becomes (3, 0, 4), of length 5, and is normalized to (0.6, 0, 0.8). A target
    // straight above or below leaves no length to divide by, hence the return.
    direction.y = 0;
    if (glm::length(direction) <= 0.00001f) return;
    TweenRotate(transform(), LookRotation(Normalized(direction)), seconds);
}

// Clips and display

void WorkerNPC::PlayIdleAnimation() {
    if (_workerModel) _workerModel->PlayIdleAnimation();
}

void WorkerNPC::PlayInteractionAnimation() {
    if (_workerModel) _workerModel->PlayInteractionAnimation();
}

// The model has clips for idle, walking and the gesture only, so a worker stands idle while
// cleaning, and likewise while tattooing.
void WorkerNPC::PlayCleaningAnimation() {
    PlayIdleAnimation();
}

void WorkerNPC::PlayMakingTattooAnimation() {
    PlayIdleAnimation();
}

void WorkerNPC::ShowMessage(const std::string&) {}

void WorkerNPC::SetWorkProgressorActive(bool value) {
    if (_workProgressor) _workProgressor->object().SetActive(value);
}

void WorkerNPC::UpdateWorkProgressorValue(float value) {
    if (_workProgressor) _workProgressor->SetProgress(value);
}

void WorkerNPC::ResetActionTimer() {
    if (_brain) _brain->ResetTimer();
}

std::string WorkerNPC::brainState() const {
    return _brain ? _brain->GetStateString() : std::string{};
}

std::string WorkerNPC::service() const {
    return _baseData.WorkerService ? _baseData.WorkerService->ServiceID : std::string{};
}

void WorkerNPC::Update() {
    Interactable::Update();
    if (state == WorkerState::Working && _brain) _brain->Tick();
}

// Taps

void WorkerNPC::ShowOutlineImpl(bool flag) {
    if (_outlineFast) _outlineFast->SetEnabled(flag);
    ReadyForInteraction = flag;
}

ActionData* WorkerNPC::GetDefaultAction(InteractionSystem& sourceContext) {
    return sourceContext.GetAction(ActionType::TALK);
}

bool WorkerNPC::CanBeInteracted(InteractionSystem& sourceContext) {
    // Only a working brain can refuse a tap as busy; in the other states the base class decides
    // alone.
    if (_brain && state == WorkerState::Working && _brain->IsBusy()) return false;
    return Interactable::CanBeInteracted(sourceContext);
}

void WorkerNPC::OnInteractionAction(InteractionSystem& sourceContext) {
    switch (state) {
        case WorkerState::LookingForJob:
            OpenHireScreen(sourceContext);
            break;
        case WorkerState::Working:
            // A brain that cannot be laid off now answers the tap itself: a chair brain in its
            // Working phase refuses the lay-off.
            if (_brain && _brain->CanLayOff()) {
                AskLayOff(sourceContext);
            } else if (_brain) {
                _brain->ElseInteractionWhileWorking();
            }
            break;
        case WorkerState::GoingHome:
            break;
    }
}

void WorkerNPC::OpenHireScreen(InteractionSystem& sourceContext) {
    StoreServicesManager* services = StoreServicesManager::Instance;
    MainUIManager* screens = GameManager::Screens();
    // Whatever the screen needs is checked before the input is locked, since returning after the
    // lock would leave the player locked out with no screen to close.
    if (!services || !_brain || !screens || !screens->BuyWorkerScreen) return;
    WorkerService* hired = services->GetProperWorkerService(*this, *_brain);
    if (!hired) return;
    sourceContext.ClearToInteract();
    sourceContext.LockInput(true);
    if (GameManager::Instance) GameManager::Instance->HideMessage();
    // Marks that this worker holds the input lock. Cancelling, hiring, leaving and destruction
    // each clear it and release the lock.
    hireScreenOpen = true;
    const Ref<WorkerNPC> self(this);
    screens->BuyWorkerScreen->Show(
        *hired,
        [self] {
            if (self) self->OnCancelHire();
        },
        [self] {
            if (self) self->OnHire();
        });
    PlayIdleAnimation();
    StopWalk();
    if (GameManager::Instance && GameManager::Instance->playerCam && _walkingClient)
        _walkingClient->LookTowards(GameManager::Instance->playerCam->transform().Position());
    // Listens only for as long as the screen is up. Cancelling, hiring and leaving each
    // unsubscribe, so opening the screen again does not add a second handler.
    WorkerStartedGoHome.Subscribe(this, &WorkerNPC::CloseHireScreenOnLeave);
}

void WorkerNPC::CloseHireScreenOnLeave(WorkerNPC*) {
    // The worker leaves (the night came) while the player still looks at its hire screen.
    WorkerStartedGoHome.Unsubscribe(this, &WorkerNPC::CloseHireScreenOnLeave);
    if (!hireScreenOpen) return;
    hireScreenOpen = false;
    if (MainUIManager* screens = GameManager::Screens(); screens && screens->BuyWorkerScreen)
        screens->BuyWorkerScreen->Hide();
    LockInput(false);
}

void WorkerNPC::OnCancelHire() {
    WorkerStartedGoHome.Unsubscribe(this, &WorkerNPC::CloseHireScreenOnLeave);
    hireScreenOpen = false;
    LockInput(false);
}

// Gives the input back and hides the sign, but the worker is still LookingForJob afterwards; it is
// StartWork that makes it Working.
void WorkerNPC::OnHire() {
    WorkerStartedGoHome.Unsubscribe(this, &WorkerNPC::CloseHireScreenOnLeave);
    hireScreenOpen = false;
    LockInput(false);
    if (_availableToHireObject) _availableToHireObject->SetActive(false);
}

// Holds the worker still while the player decides. The brain is used without a null test because
// OnInteractionAction has made one; another caller would have to do the same.
void WorkerNPC::AskLayOff(InteractionSystem& sourceContext) {
    MainUIManager* screens = GameManager::Screens();
    AcceptOrRejectGenericDialog* dialog = screens ? screens->LayoffWorkerScreen.get() : nullptr;
    if (!dialog) return;
    sourceContext.ClearToInteract();
    sourceContext.LockInput(true);
    if (GameManager::Instance) GameManager::Instance->HideMessage();
    // Keeps the worker from being tapped again under the dialog. A rejection turns interaction
    // back on; an acceptance leaves it off.
    SetCanInteract(false);
    StopWalk();
    _brain->Pause();
    const Ref<WorkerNPC> self(this);
    const Ref<AcceptOrRejectGenericDialog> shown(dialog);
    AcceptOrRejectGenericDialog::Context context;
    context.OnAccept = [self, shown] {
        // Both answers hide the dialog and release the input before they look at the worker, so
        // the player gets control back even if the worker has gone meanwhile.
        if (shown) shown->Hide();
        LockInput(false);
        if (!self) return;
        // Recorded before the service is ended, so that a staffing pass which finds the service
        // stopped already sees the lay-off time.
        if (WorkerManager* manager = WorkerManager::Instance) manager->RegisterWorkerLayoff(*self);
        if (StoreServicesManager* services = StoreServicesManager::Instance; services && self->GetService())
            services->ForceTerminateActiveService(*self->GetService());
        // Tested again because ending the service may have removed the worker. Unpause takes back
        // the Pause made when the dialog opened.
        if (self && self->_brain) self->_brain->Unpause();
    };
    context.OnReject = [self, shown] {
        if (shown) shown->Hide();
        LockInput(false);
        if (!self) return;
        self->SetCanInteract(true);
        if (self->_brain) self->_brain->Unpause();
    };
    dialog->SetContext(std::move(context));
    dialog->Show();
}

}  // namespace ink
