/*
 * Turns where the player looks and taps into reactions of world objects, and keeps track of the
 * one object carried. Each frame Update first refreshes the focus, toInteract, with a ray from the
 * eye, then passes a fresh press to Tap, which runs the focus only if the pointer's ray meets that
 * same object. GrabObject records the layers it changes, and throwing, placing or leaving the
 * object restores them before OnGrabbedThrowed is raised. PerformAction serves the action bar and
 * puts goods onto CurrentShelf, which the aim keeps up to date. Reactions and event handlers may
 * destroy or replace objects, so Ref handles are tested again after such calls.
 */
#include "game/interaction/InteractionSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/input/Pointers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SoundEngine.h"
#include "game/core/Utils.h"
#include "game/hotel/HotelRoom.h"
#include "game/interaction/ActionData.h"
#include "game/interaction/GrabbedObject.h"
#include "game/interaction/InteractionInterfaces.h"
#include "game/player/PlayerObject.h"
#include "game/player/PlayerTool.h"
#include "game/shop/DecorationFurniture.h"
#include "game/shop/Environment.h"
#include "game/shop/FurnitureManager.h"
#include "game/shop/ObjectSpawner.h"
#include "game/shop/PickupProductsFromShelfAddon.h"
#include "game/shop/Shelf.h"
#include "game/shop/ShopProduct.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/ui/MainUIManager.h"

namespace ink {

INK_REGISTER(InteractionSystem);

namespace {

/// The hotel room whose volume the carried piece's bounds reach: the first collider in the box that has one.
HotelRoom* RoomAround(const GrabbedObject& piece) {
    const Transform& pose = piece.transform();
    const Bounds& bounds = piece.BoundsInfo();
    for (Collider* collider : Physics::OverlapBox(pose.Position() + bounds.center, bounds.extents, pose.Rotation())) {
        if (HotelRoom* room = collider->GetComponent<HotelRoom>()) return room;
    }
    return nullptr;
}

// The mask is 1 << 6 = 64, so the aim and tap rays pass through walls; UpdateAim therefore casts a
// second ray against blockingLayers.
constexpr LayerMask aimLayers{InteractionSystem::InteractionLayerMask};
constexpr LayerMask blockingLayers = LayerMask::Of({layers::solid});
/// How long a hint that other code reset stays up while nothing interactable is aimed at.
constexpr double messageHoldTime = 5;

void PlayEffect(PlayerEffect effect) {
    if (SoundEngine* sound = SoundEngine::Instance) sound->PlayPlayerEffect(effect);
}

// Null while there is no manager or no player object, so each caller tests the result.
PlayerObject* Player() {
    PlayerManager* manager = PlayerManager::Instance;
    return manager ? manager->PlayerObject().get() : nullptr;
}

/// The hint line at the bottom, with its second line empty.
void ShowHint(const std::string& text) {
    if (MainUIManager* screens = GameManager::Screens()) screens->ShowInteractionInfo(text, "", false);
}

void HideHint() {
    if (MainUIManager* screens = GameManager::Screens()) screens->HideInteractionInfo();
}

/// The action bar; no list hides it.
void ShowActions(const std::vector<ActionData*>* actions) {
    if (MainUIManager* screens = GameManager::Screens()) screens->ShowAvailableActions(actions);
}

}  // namespace

// The quoted names are independent of the members: changeLayer is listed as
// changeGrabbedObjectLayer, so renaming a member need not change its string.
void InteractionSystem::Describe(Fields& fields) {
    fields("RayStart", RayStart)("RayPoint", RayPoint)("InteractionDistance", InteractionDistance);
    fields("placingHint", placingHint)("PlayerCamera", PlayerCamera)("GrabPosition", GrabPosition);
    fields("grabTime", grabTime)("objectActions", objectActions)("changeGrabbedObjectLayer", changeLayer);
    fields.Operation("PerformAction", this, &InteractionSystem::PerformAction);
    fields.Operation("LockInput", this, &InteractionSystem::LockInput);
    fields.Operation("ShowAim", this, &InteractionSystem::ShowAim);
}

void InteractionSystem::OnInstanceCreated() {
    // The aim takes up its focus again, and names its action in the language just chosen.
    Service<Localization>().LocaleChanged.Subscribe(this, &InteractionSystem::ClearToInteract);
    for (ActionData* action : objectActions) {
        if (!action) continue;
        // emplace leaves an existing key untouched: of two definitions with one type, GetAction
        // returns the one earlier in objectActions.
        if (!actionsMap.emplace(action->ActionType(), action).second) {
            Log::Error("The action {} is defined twice; the first definition stands", EnumName(action->ActionType()));
        }
    }
}

void InteractionSystem::OnStart() {
    // Read once at the start: a screen 1920 pixels wide gives 19.2.
    PressScope = static_cast<float>(World::Current().ScreenSize().x) / 100.0f;
}

const PointerState* InteractionSystem::PrimaryPointer() {
    const PointerState* primary = nullptr;
    for (const PointerState& state : Service<Pointers>().All()) {
        // The lowest id wins whatever the order: of pointers 3, 0 and 1 it is 0.
        if (!primary || state.id < primary->id) primary = &state;
    }
    return primary;
}

ActionData* InteractionSystem::GetAction(ActionType act) {
    // A plain find, because operator[] would insert a null entry for a missing kind and the error
    // would be logged only once.
    const auto found = actionsMap.find(act);
    if (found != actionsMap.end()) return found->second;
    Log::Error("No action definition describes {}", EnumName(act));
    return nullptr;
}

void InteractionSystem::Update() {
    // A locked system skips releases as well as presses, and the focus stays as it was.
    if (inputLocked) return;
    // The aim comes before the tap, so that a press is judged against this frame's focus.
    if (aimShowing) UpdateAim();
    const PointerState* pointer = PrimaryPointer();
    if (pointer && pointer->pressed) Tap();
    if (pointer && pointer->released) {
        if (MainUIManager* screens = GameManager::Screens()) screens->EndLongClick();
    }
}

Vec3 InteractionSystem::AimDirection() const {
    // Without both markers the direction is the zero vector; otherwise its length is 1.
    if (!RayStart || !RayPoint) return Vec3{0};
    return Normalized(RayPoint->Position() - RayStart->Position());
}

Interactable* InteractionSystem::InteractableOf(Collider* collider) {
    return collider ? collider->object().GetComponentInParent<Interactable>() : nullptr;
}

Shelf* InteractionSystem::ShelfOfItem(Interactable* aimed) {
    // The cast of a null pointer gives null, so callers may pass the result of InteractableOf
    // unchecked.
    auto* item = dynamic_cast<ShopProduct*>(aimed);
    if (!item || item->GetLocation() != ShopProduct::Location::OnShelf) return nullptr;
    return PickupProductsFromShelfAddon::FindProductShelf(*item);
}

// Moves the focus to what the eye's ray meets. A miss clears it; an unchanged, blocked or
// non-interactable hit leaves it alone; an object that can be used now becomes the focus; one that
// cannot clears the focus but may still show its long-press hint.
void InteractionSystem::UpdateAim() {
    if (!RayStart) return;
    const Ray aim{RayStart->Position(), AimDirection()};
    const auto hit = Physics::Raycast(aim, InteractionDistance, aimLayers);
    if (!hit) {
        if (toInteract) {
            DropFocus();
            SetCurrentShelf(nullptr);
        }
        // A hint that other code has just put up stays a while, unless the aim finds something meanwhile.
        if (CanHideMessage()) HideHint();
        return;
    }

    // Set on every hit, even one that a wall turns out to block: from now on a miss may hide the
    // hint without waiting.
    foundInteracted = true;
    Interactable* aimed = InteractableOf(hit->collider);
    toInteractCollider = hit->collider;
    // The goods on a shelf stand in front of its board. An item that cannot be taken back now leads the aim on to
    // its shelf, so that a stocked shelf takes more as readily as an empty one.
    Shelf* itemShelf = ShelfOfItem(aimed);
    // Swapped before the comparison below, so that moving across several such items of one shelf
    // counts as staying on the same focus.
    if (itemShelf && !aimed->CanBeInteracted(*this)) aimed = itemShelf;
    // An unchanged focus ends here, so outline, event and hint are set once per change and not
    // every frame. The action's name is therefore not read again until the focus is dropped.
    if (!aimed || aimed == toInteract.get()) return;
    // Only solid things of layer 0 stand between the eye and what it aims at: a trigger, such as the sphere over the
    // delivery spot that tells a box where to land, does not hide the box in it.
    if (Physics::Raycast(aim, Distance(aim.origin, hit->point), blockingLayers, Triggers::Ignore)) return;

    if (aimed->CanBeInteracted(*this)) {
        // The old focus must go first: DropFocus works on toInteract and would otherwise drop the
        // new one.
        if (toInteract) DropFocus();
        toInteract = aimed;
        ActionData* action = aimed->GetDefaultAction(*this);
        // An object without a default action still becomes the focus and can be tapped, but gets
        // no outline, event or hint.
        if (!action) return;
        aimed->ShowOutline(true);
        aimed->FocusChanged.Raise(true);
        if (action->ActionType() == ActionType::PUT_ON) {
            // Only a shelf takes what is put on it.
            SetCurrentShelf(dynamic_cast<Shelf*>(aimed));
            // SetCurrentShelf has already filled the hint line for the carried object; the
            // action's name would overwrite it.
            return;
        }
        // An item that can be taken back is tapped for that, while the carried box still puts onto its shelf.
        if (itemShelf && CurrentGrabbedObject) SetCurrentShelf(itemShelf->CanBeInteracted(*this) ? itemShelf : nullptr);
        // Comes after SetCurrentShelf, which writes to the same line, so the action's name is what
        // stays visible.
        ShowHint(action->ActionName().Text());
        return;
    }
    // The object is not stored as the focus, so this part runs again each frame while the aim
    // rests on it.
    if (toInteract) DropFocus();
    SetCurrentShelf(nullptr);
    if (!aimed->ShouldDisplayLongClickInteractionHint()) {
        HideHint();
    } else if (ActionData* action = aimed->GetDefaultAction(*this)) {
        ShowHint(action->ActionName().Text());
    }
}

void InteractionSystem::DropFocus() {
    Ref<Interactable> focus = toInteract;
    // Cleared before the event is raised, so a handler that calls ClearToInteract finds no focus
    // and cannot start a second round.
    toInteract = nullptr;
    if (!focus) return;
    focus->ShowOutline(false);
    focus->FocusChanged.Raise(false);
}

void InteractionSystem::SetCurrentShelf(Ref<Shelf> shelf) {
    // Stored before the actions and the text are asked for, since the carried object is given this
    // system and can read the shelf from it.
    CurrentShelf = shelf;
    // A carried box names what it can do with the shelf aimed at, or without one.
    if (!CurrentGrabbedObject) return;
    const std::vector<ActionData*> actions = CurrentGrabbedObject->GetAvailableActions(*this);
    ShowActions(&actions);
    ShowInfo(*CurrentGrabbedObject);
}

void InteractionSystem::ShowInfo(GrabbedObject& carried) {
    if (const auto info = carried.GetInfo(*this)) {
        ShowHint(*info);
    } else {
        HideHint();
    }
}

void InteractionSystem::Tap() {
    const PointerState* pointer = PrimaryPointer();
    if (!pointer || !PlayerCamera || Utils::IsInputOverUI()) return;
    const Ray ray = PlayerCamera->ScreenPointToRay(pointer->position);
    const auto hit = Physics::Raycast(ray, InteractionDistance, aimLayers);
    if (toInteract) {
        if (!hit) return;
        Log::Info("Perform interact on interactable!");
        // While something is focused, a tap on any other object does nothing, even if that object
        // could be used without aiming.
        if (InteractableOf(hit->collider) != toInteract.get()) return;
        Log::Info("Has proper object!");
        InteractWithFocus();
        return;
    }
    // Without a focus, only empty hands may tap, and only objects that allow it without aim.
    if (CurrentGrabbedObject || !hit) return;
    // Held by a handle: the reaction may destroy the object or take it out of reach.
    Ref<Interactable> tapped = InteractableOf(hit->collider);
    if (!tapped || !tapped->CanInteractWithoutAim() || !tapped->CanInteract()) return;
    tapped->OnInteraction(*this);
    if (tapped) tapped->ShowOutline(false);
}

void InteractionSystem::InteractWithFocus() {
    Ref<Interactable> focus = toInteract;
    // Asked anew at the tap, because the state may have changed since the aim took the focus.
    if (!focus || !focus->CanBeInteracted(*this) || !focus->IsReadyForInteraction(*this)) return;
    Log::Info("Ready for interaction");
    focus->OnInteraction(*this);
    if (!focus) return;
    focus->ShowOutline(false);
    // The reaction may have dropped the focus itself, or moved it to something else.
    if (toInteract.get() != focus.get()) return;
    if (focus->AutoLoseFocusOnInteraction()) {
        // With toInteract empty, the next UpdateAim can take up the same object again and show its
        // new action. The outline is already off, so DropFocus is not needed.
        toInteract = nullptr;
        focus->FocusChanged.Raise(false);
    } else {
        // The focus stays, so UpdateAim sees no change and does not bring the hint back.
        HideHint();
    }
}

void InteractionSystem::TryPerformInteractWithCurrentFocused() {
    if (toInteract) InteractWithFocus();
}

void InteractionSystem::GrabObject(GrabbedObject& obj, bool defaultGrabHandling, bool instantMove) {
    if (defaultGrabHandling && GrabPosition) {
        Transform& pose = obj.transform();
        // Ends any movement still running, which would pull against the new parent and pose.
        KillTweens(pose);
        // The parent is set first because the pose that follows is local to the hand.
        pose.SetParent(GrabPosition);
        if (instantMove) {
            pose.SetLocalPosition(obj.GetGrabShift());
            pose.SetLocalRotation(noRotation);
        } else {
            TweenLocalMove(pose, obj.GetGrabShift(), grabTime);
            TweenLocalRotate(pose, noRotation, grabTime);
        }
        if (PlayerObject* player = Player()) player->PrepareForGrabbed(true);
    }
    CurrentGrabbedObject = &obj;
    const std::vector<ActionData*> actions = obj.GetAvailableActions(*this);
    ShowActions(&actions);
    PlayEffect(PlayerEffect::PICK_UP);
    OnObjectGrabbed.Raise(&obj);
    Log::Info("grab object {}", TypeName(typeid(obj)));

    // The list starts afresh for this carry, so further objects must be added after this call.
    // OnObjectGrabbed has been raised by now, and its handlers still saw the original layers.
    changedLayers.clear();
    lastGrabbedObjectLayer = -1;
    if (!changeLayer) return;
    std::vector<SceneObject*> objects;
    // Inactive renderers count too, so that a part shown later in the carry is on the tool layer
    // as well.
    for (const Renderer* renderer : obj.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        SceneObject& owner = renderer->object();
        // An object with two renderers is listed once. Listed twice, on layer 6, it would be
        // recorded first with 6 and then with the tool layer, and the restore, going in order,
        // would leave it on the tool layer.
        if (std::ranges::find(objects, &owner) == objects.end()) objects.push_back(&owner);
    }
    if (objects.empty()) return;
    // Read before the next call moves the object to the tool layer.
    lastGrabbedObjectLayer = objects.front()->Layer();
    AddGrabbedObjectChangedLayer(objects);
}

void InteractionSystem::AddGrabbedObjectChangedLayer(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        if (object) AddGrabbedObjectChangedLayer(*object);
    }
}

void InteractionSystem::AddGrabbedObjectChangedLayer(SceneObject& object) {
    // The old layer is recorded before it is overwritten.
    changedLayers.emplace_back(&object, object.Layer());
    object.SetLayer(layers::tool);
}

void InteractionSystem::RestoreGrabbedLayers() {
    for (const auto& [object, layer] : changedLayers) {
        if (object) object->SetLayer(layer);
    }
    // An emptied list makes a second call harmless, as when LeaveGrabbed reaches this through both
    // ReleaseToWorld and ResetGrabbed.
    changedLayers.clear();
    lastGrabbedObjectLayer = -1;
}

void InteractionSystem::ReleaseToWorld(GrabbedObject& obj) {
    // A throw within grabTime of the grab would otherwise leave the tween still drawing the object
    // to the hand's pose.
    KillTweens(obj.transform());
    // Loose things lie below the cardbox spawner, where the save looks for the boxes among them.
    Environment* environment = Environment::Instance;
    ObjectSpawner* spawner = environment ? environment->GetCardboxSpawner() : nullptr;
    obj.transform().SetParent(spawner ? &spawner->transform() : nullptr);
    RestoreGrabbedLayers();
}

void InteractionSystem::PerformAction(ActionType actionType) {
    OnActionDone.Raise(actionType);
    // Read after the event, whose handlers may have changed what is carried.
    Ref<GrabbedObject> carried = CurrentGrabbedObject;
    if (!carried) {
        if (actionType == ActionType::LEAVE && currentCheckout) {
            Ref<Checkout> checkout = currentCheckout;
            // Cleared before Leave, so that code run by it already finds no current counter.
            currentCheckout = nullptr;
            checkout->Leave();
            // Undoes the hiding done by SetCurrentCheckout.
            ShowAim(true);
            ShowActions(nullptr);
        }
        return;
    }
    switch (actionType) {
        case ActionType::THROW: {
            if (PlayerObject* player = Player()) {
                player->PrepareForGrabbed(false);
                player->HandleThrow();
            }
            // Adding the upward vector lifts the throw above the aim. The sum is not normalised,
            // so its length depends on how steeply the player looks.
            carried->ThrowAway(AimDirection() + worldUp);
            ReleaseToWorld(*carried);
            // Raised while CurrentGrabbedObject is still set, so handlers can read it;
            // ResetGrabbed and the placing of furniture keep the same order.
            OnGrabbedThrowed.Raise(carried);
            // Must follow ReleaseToWorld, whose restore could put the old layer back over this
            // one.
            if (carried) carried->object().SetLayer(layers::interactable);
            CurrentGrabbedObject = nullptr;
            if (FurnitureManager* furniture = FurnitureManager::Instance) furniture->ResetCardbox();
            HideHint();
            ShowActions(nullptr);
            PlayEffect(PlayerEffect::THROW);
            break;
        }
        case ActionType::OPEN:
        case ActionType::CLOSE:
            if (auto* openable = dynamic_cast<IOpenable*>(carried.get())) {
                if (actionType == ActionType::OPEN) {
                    openable->Open();
                } else {
                    openable->Close();
                }
                // Asked again after the change, since an opened object may offer other actions
                // than a closed one.
                const std::vector<ActionData*> actions = carried->GetAvailableActions(*this);
                ShowActions(&actions);
                PlayEffect(PlayerEffect::OPEN);
            }
            break;
        case ActionType::PLACE: {
            if (auto* piece = dynamic_cast<Furniture*>(carried.get())) {
                // A piece on an unchecked spot, or still turning, stays in the hands.
                if (!piece->CanPlace() || piece->IsTurning()) break;
                // So does one in a hotel room that does not count it among its furniture: a full room.
                if (HotelRoom* room = RoomAround(*piece); room && !room->ContainsFurniture(piece)) {
                    Log::Warning("todo");
                    break;
                }
                piece->SetOnPlace();
                // Back on its own layers, or the piece stays drawn over the world and hides what is put on it.
                RestoreGrabbedLayers();
                OnGrabbedThrowed.Raise(carried);
                CurrentGrabbedObject = nullptr;
                HideHint();
                ShowActions(nullptr);
                PlayEffect(PlayerEffect::DROP);
                break;
            }
            Shelf* shelf = CurrentShelf;
            if (!shelf) break;
            // A text means refusal and is shown as the hint; no value means the item may go on the
            // shelf.
            if (const auto refusal = carried->GetCanPlaceInfo(*shelf)) {
                ShowHint(*refusal);
                break;
            }
            carried->PlaceItem(*shelf);
            // The carried object stays in the hands, so the next PLACE can put down another item;
            // only its text is refreshed.
            ShowInfo(*carried);
            PlayEffect(PlayerEffect::PUT_ON_SHELF);
            break;
        }
        case ActionType::HIDE_TO_ALBUM:
            // Only OnActionDone answers this action; without the case it would go to the carried
            // object's PerformAction.
            break;
        default:
            carried->PerformAction(actionType);
    }
}

void InteractionSystem::HandleLongClicked(Interactable& inter) {
    auto* piece = dynamic_cast<Furniture*>(&inter);
    if (!piece) return;
    // The special kinds are tested first, since both are furniture too and would otherwise get the
    // general reaction below.
    if (auto* decoration = dynamic_cast<DecorationFurniture*>(piece)) {
        if (!CurrentGrabbedObject) decoration->StartMoving(false);
        return;
    }
    if (auto* chair = dynamic_cast<TattooingChairFurniture*>(piece)) {
        if (CurrentGrabbedObject) return;
        chair->OnLongClick();
        // A cleaned chair offers something else now: the next aim at it names that.
        if (!chair->IsGrabbed()) DropFocus();
        return;
    }
    Log::Info("Checking grabbed...");
    if (CurrentGrabbedObject) {
        Log::Info("Checking grabbed: {}", CurrentGrabbedObject->object().Name());
        return;
    }
    Log::Info("Checking grabbed ok");
    inter.OnInteraction(*this);
    DropFocus();
}

void InteractionSystem::LeaveGrabbed(GrabbedObject& obj) {
    // A call for an object that is no longer carried changes nothing.
    if (&obj != CurrentGrabbedObject.get()) return;
    obj.ThrowAway(Vec3{0});
    ReleaseToWorld(obj);
    ResetGrabbed();
}

void InteractionSystem::ResetGrabbed() {
    RestoreGrabbedLayers();
    OnGrabbedThrowed.Raise(CurrentGrabbedObject);
    CurrentGrabbedObject = nullptr;
    HideHint();
}

void InteractionSystem::ClearGrabbed() {
    // Only the handle is emptied: the recorded layers stay in changedLayers until a restore or the
    // next grab clears them.
    CurrentGrabbedObject = nullptr;
}

void InteractionSystem::UpdateToolActive() {
    PlayerObject* player = Player();
    if (!player) return;
    // Hidden first, so that no focus, or one with another action, leaves the hands without a tool.
    player->HideCurrentTool();
    ActionData* action = toInteract ? toInteract->GetDefaultAction(*this) : nullptr;
    if (!action) return;
    switch (action->ActionType()) {
        case ActionType::CLEAN:
            player->ShowTool<SprayTool>();
            break;
        case ActionType::REPAIR:
            player->ShowTool<WrenchTool>();
            break;
        default:
            break;
    }
}

void InteractionSystem::LockInput(bool flag) {
    Log::Info("LOCK INPUT: {}", flag ? "True" : "False");
    inputLocked = flag;
}

void InteractionSystem::ShowAim(bool fl) {
    // While this is off, Update skips UpdateAim, so the focus and CurrentShelf keep their last
    // values until other calls change them.
    aimShowing = fl;
    if (RayPoint) RayPoint->object().SetActive(fl);
}

void InteractionSystem::ClearToInteract() {
    if (!toInteract) return;
    // With no focus left, the next UpdateAim takes the object up as new and reads its action's
    // name again.
    DropFocus();
    SetCurrentShelf(nullptr);
}

void InteractionSystem::ResetForNewMessage() {
    foundInteracted = false;
    messageTime = Time::Now();
}

bool InteractionSystem::CanHideMessage() const {
    // After a reset at 100 s the hint may go from 105 s on. If the aim hits something at 102 s,
    // the next miss may hide it at once.
    return foundInteracted || Time::Now() - messageTime >= messageHoldTime;
}

void InteractionSystem::SetCurrentCheckout(Checkout* checkout) {
    currentCheckout = checkout;
    // Null only forgets the counter; the aim marker is brought back by the LEAVE branch of
    // PerformAction.
    if (!checkout) return;
    ShowAim(false);
    HideHint();
}

bool InteractionSystem::CanScanProduct(const Checkout* checkout) const {
    // Asks the counter passed in, not currentCheckout; null gives false.
    return checkout && checkout->PlayerInCheckout();
}

}  // namespace ink
