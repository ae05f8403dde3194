/*
 * Runs a tattoo chair as a state machine held in two customer references and a few flags.
 * AddIncomingClient reserves it, SitClient seats the customer, OnStartTattooing marks who is
 * working, and GetUpClient empties the seat and leaves the chair dirty until Clean runs. Taps and
 * long presses read the same state to decide between tattooing, cleaning and moving the chair. A
 * worker's finish stands the customer up by itself, while the player's finish only lifts a flag
 * and GetUpClient has to be called separately.
 */
#include "game/tattoo/TattooingChairFurniture.h"

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/customers/StoreClient.h"
#include "game/interaction/InteractionSystem.h"
#include "game/save/DataSaver.h"
#include "game/save/SaveRecords.h"
#include "game/shop/FurnitureData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingClient.h"

namespace ink {

INK_REGISTER(TattooingChairFurniture);

namespace {

/// The cleaning sparkle follows the long press by this many seconds, and covers the chair a little beyond its mesh.
constexpr float clearEffectDelay = 0.3f;
constexpr float clearEffectScale = 1.2f;

}  // namespace

void TattooingChairFurniture::Describe(Fields& fields) {
    Furniture::Describe(fields);
    fields("movePoints", movePoints)("sitPoint", sitPoint)("stinkEffect", stinkEffect)("clearEffect", clearEffect);
}

void TattooingChairFurniture::OnCreate() {
    Furniture::OnCreate();
    // Goes through SetDirty rather than relying on the flag's default, so that the stink effect is
    // stopped too.
    SetDirty(false);
}

void TattooingChairFurniture::OnDestroy() {
    // A customer that has meanwhile been given another chair keeps that target.
    if (incomingClient && incomingClient->TargetTattooingChair() == this) incomingClient->TargetTattooingChair(nullptr);
}

// Reservation and seat

bool TattooingChairFurniture::IsAvailable() const {
    return !incomingClient && !sittingClient && !isDirty && !whileCleaning && !grabbed;
}

void TattooingChairFurniture::AddIncomingClient(TattooingClient& customer) {
    incomingClient = &customer;
}

void TattooingChairFurniture::ClearIncomingClient() {
    incomingClient = nullptr;
}

void TattooingChairFurniture::IncomingClient(TattooingClient* value) {
    incomingClient = value;
}

bool TattooingChairFurniture::CanSit(const TattooingClient& customer) const {
    // Without a reservation this is false for everyone, so AddIncomingClient has to come first.
    // SitClient does not repeat the test.
    return incomingClient.get() == &customer && !sittingClient;
}

void TattooingChairFurniture::SitClient(TattooingClient& customer) {
    // CanBeInteracted refuses taps while a reservation stands, so one left over would keep the
    // player from serving the seated customer.
    ClearIncomingClient();
    sittingClient = &customer;
    customer.SitOnTattooingChair(*this);
    waitForServe = true;
}

Vec3 TattooingChairFurniture::GetClientSitPosition() const {
    return sitPoint ? sitPoint->Position() : transform().Position();
}

Quat TattooingChairFurniture::GetClientSitRotation() const {
    return sitPoint ? sitPoint->Rotation() : transform().Rotation();
}

// Tapping

bool TattooingChairFurniture::CanBeInteracted(InteractionSystem& sourceContext) {
    // A dirty chair and a customer waiting to be served both pass, since cleaning and tattooing
    // start from here.
    if (incomingClient || isPlayerDoingTattoo || isWorkerDoingTattoo || whileCleaning) return false;
    return Furniture::CanBeInteracted(sourceContext);
}

ActionData* TattooingChairFurniture::GetDefaultAction(InteractionSystem& sourceContext) {
    if (isDirty) return sourceContext.GetAction(ActionType::CLEAN);
    if (sittingClient) return sourceContext.GetAction(ActionType::START_TATTOOING);
    return Furniture::GetDefaultAction(sourceContext);
}

bool TattooingChairFurniture::SupportsLongClick() {
    InteractionSystem* system = InteractionSystem::Instance;
    // With no interaction system the hands count as empty.
    return !sittingClient && CanInteract() && !(system && system->CurrentGrabbedObject);
}

void TattooingChairFurniture::OnInteractionAction(InteractionSystem&) {
    if (sittingClient) {
        StartTattooingByPlayer();
        return;
    }
    if (SupportsLongClick()) StartLongClickCheck();
}

void TattooingChairFurniture::HandleLongClick() {
    if (InteractionSystem* system = InteractionSystem::Instance) system->HandleLongClicked(*this);
}

void TattooingChairFurniture::OnLongClick() {
    // Dirt comes first and returns: Clean lowers the flag, so the same press could otherwise go on
    // to pick up the chair it has just cleaned.
    if (isDirty) {
        Clean();
        if (GameManager* game = GameManager::Instance) game->ShowInterstitialWithoutChecks();
        return;
    }
    // Only a free chair moves: one that a customer walks to or sits in stays where it is.
    if (IsAvailable()) StartMoving(false);
}

// Tattooing

void TattooingChairFurniture::StartTattooingByPlayer() {
    if (!sittingClient) return;
    // The flags change before the painting opens, so the chair already refuses further taps by
    // then.
    OnStartTattooing(true);
    if (GameManager* game = GameManager::Instance) game->StartTattooing(*sittingClient);
}

void TattooingChairFurniture::StartTattooingByWorker() {
    OnStartTattooing(false);
}

void TattooingChairFurniture::OnStartTattooing(bool player) {
    waitForServe = false;
    isPlayerDoingTattoo = player;
    isWorkerDoingTattoo = !player;
    if (sittingClient) sittingClient->OnStartTattooingMe();
}

void TattooingChairFurniture::OnEndTattooingByPlayer() {
    isPlayerDoingTattoo = false;
}

void TattooingChairFurniture::OnEndTattoingByWorker() {
    // Lowered before the customer is looked up, so the chair does not stay blocked when nobody is
    // seated any more.
    isWorkerDoingTattoo = false;
    TattooingClient* customer = sittingClient.get();
    if (!customer) return;
    TattooData* design = customer->WantedTattooData();
    const std::shared_ptr<const Texture> icon = ContentPicture(design ? design->Icon() : nullptr);
    customer->SetDoneTattooByWorker();
    // The result must be stored before GetUpClient, which reads the quality for the customer's
    // reaction.
    customer->SetDoneTattoo(design, 1, TattooQuality::Awesome, icon, icon);
    if (TattooingChairFurniture* chair = customer->TargetTattooingChair()) {
        chair->GetUpClient();
    } else {
        GetUpClient();
    }
}

void TattooingChairFurniture::GetUpClient() {
    TattooingClient* customer = sittingClient.get();
    if (!customer) return;
    waitForServe = false;
    // The seat still counts as taken during these calls, so IsAvailable stays false until the dirt
    // takes over as the reason.
    customer->GetUpFromTattooingChairAfterTattooDone(*this);
    if (StoreClient* client = customer->StoreClient()) client->SpawnEmoticonEffectEffect(customer->DoneTattooQuality());
    sittingClient = nullptr;
    SetDirty(true);
}

// Dirt

void TattooingChairFurniture::SetDirty(bool dirty) {
    // Set before the effect is checked, so a chair without one still gets dirty.
    isDirty = dirty;
    if (!stinkEffect) return;
    if (dirty) {
        stinkEffect->Play();
    } else {
        stinkEffect->Stop();
    }
}

void TattooingChairFurniture::Clean() {
    if (!isDirty) return;
    // Lowered before the event, so listeners find the chair clean.
    SetDirty(false);
    OnClean.Raise();
    if (clearEffect && dynamic_cast<MeshRenderer*>(mainRenderer.get())) {
        if (GameManager* game = GameManager::Instance) {
            // Holds a reference instead of the bare pointer, because the chair may be gone when
            // the delay ends.
            game->DelayedAction(clearEffectDelay, [chair = Ref<TattooingChairFurniture>(this)] {
                if (chair) chair->SpawnClearEffect();
            });
        }
    }
}

void TattooingChairFurniture::SpawnClearEffect() {
    auto* mesh = dynamic_cast<MeshRenderer*>(mainRenderer.get());
    if (!clearEffect || !mesh) return;
    // The glints wipe the haze away, or it would drift on over the clean chair for seconds.
    if (stinkEffect && !isDirty) stinkEffect->Clear();
    SceneObject& effect = Instantiate(*clearEffect, transform().Position(), noRotation);
    effect.transform().SetPosition(mesh->transform().Position());
    // Multiplies the template's own scale: 0.5 becomes 0.6.
    effect.transform().SetLocalScale(effect.transform().LocalScale() * clearEffectScale);
    for (ParticleSystem* particles : effect.GetComponentsInChildren<ParticleSystem>()) {
        particles->SetEmitBox(mesh->LocalBounds());
    }
}

// Saving

void TattooingChairFurniture::SaveData(bool force) {
    FurnitureRecord record;
    // Without a saver the record is not even filled, and a record that FillRecord turns down is
    // not saved.
    if (DataSaver* saver = DataSaver::Instance; saver && FillRecord(record))
        saver->SaveOtherFurniture(furnitureId, record, force);
}

}  // namespace ink
