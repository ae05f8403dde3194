#include "game/tattoo/TattooingClient.h"

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LocalizationManager.h"
#include "game/core/MyExtensions.h"
#include "game/core/Utils.h"
#include "game/customers/ClientModel.h"
#include "game/customers/StoreClient.h"
#include "game/customers/WalkingClient.h"
#include "game/tattoo/Tattoo.h"
#include "game/tattoo/TattooBodyPartData.h"
#include "game/tattoo/TattooData.h"
#include "game/tattoo/TattooingChairFurniture.h"
#include "game/tattoo/TattooingManager.h"
#include "game/tattoo/TattoosManager.h"

namespace ink {

INK_REGISTER(TattooingClient);

namespace {

/// Seconds the customer tells how it likes its tattoo, and how long it looks at it before it walks on.
constexpr float reactionTime = 3.5f;
constexpr float walkOnDelay = 1;

const char* ReactionKey(TattooQuality quality) {
    switch (quality) {
        case TattooQuality::Awesome:
            return "CLIENT_AWESOME_TATTOO_INFO";
        case TattooQuality::Good:
            return "CLIENT_GOOD_TATTOO_INFO";
        case TattooQuality::Bad:
            break;
    }
    return "CLIENT_BAD_TATTOO_INFO";
}

/// A customer standing up nearer than this to the player's eye would stand in the player, its reaction out of view.
constexpr float personalSpace = 1.2f;
/// How far from a chair's approach point the floor may lie for the customer to stand up there, and how much longer
/// than straight the walk round the chair to it may be: farther, the point lies beyond a wall.
constexpr float approachFloorSearch = 0.5f;
constexpr float roundTheChair = 2.5f;

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

/// Whether the floor at `to` is a short walk from `from`, round the chair rather than out and back in by a door.
bool NearbyOnFoot(Vec3 from, Vec3 to) {
    const NavPath path = Navigation::CalculatePath(from, to);
    if (!path.IsComplete()) return false;
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) length += Distance(path.corners[i - 1], path.corners[i]);
    return length <= Distance(from, to) * roundTheChair;
}

/// Where the customer stands up: where it stood before it sat down. The player steps up to the chair from the side
/// that the customer came in by, and may stand on that very spot; then the customer takes the approach point on the
/// floor farthest from the player, so that the player sees it and its reaction.
Vec3 StandUpPoint(const TattooingChairFurniture& chair) {
    const Vec3 remembered = chair.GetClientGetUpPosition();
    const Camera* eye = Utils::GetMainCamera();
    if (!eye) return remembered;
    const Vec3 player = eye->transform().Position();
    Vec3 best = remembered;
    if (FlatDistance(remembered, player) >= personalSpace) return best;
    for (const Ref<Transform>& point : chair.GetMovePoints()) {
        if (!point) continue;
        const std::optional<Vec3> floor = Navigation::SamplePosition(point->Position(), approachFloorSearch);
        if (floor && FlatDistance(*floor, player) > FlatDistance(best, player) && NearbyOnFoot(remembered, *floor)) {
            best = *floor;
        }
    }
    return best;
}

/// The design made last, which a new customer does not wish for while another is there.
TattooData* LastDoneDesign() {
    return TattooingManager::Instance ? TattooingManager::Instance->LastDoneTattooData : nullptr;
}

}  // namespace

std::shared_ptr<const Texture> ContentPicture(const Texture* texture) {
    // The aliasing constructor: shares no ownership, so the content's picture is never freed through it.
    return std::shared_ptr<const Texture>(std::shared_ptr<const Texture>{}, texture);
}

void TattooingClient::Describe(Fields& fields) {
    fields("storeClient", storeClient)("tattooCloud", tattooCloud)("wantedTattooCloudImage", wantedTattooCloudImage)(
        "availableBodyPartData", availableBodyPartData);
}

void TattooingClient::OnStart() {
    SetWantedTattooCloudActive(false);
}

void TattooingClient::OnDestroy() {
    // A customer that goes before it sat down frees the chair it was walking to.
    if (TattooingChairFurniture* chair = targetTattooingChair.get(); chair && chair->IncomingClient() == this) {
        chair->ClearIncomingClient();
    }
    HideTattooScanObject();
}

ink::StoreClient* TattooingClient::StoreClient() {
    if (!storeClient) storeClient = GetComponent<ink::StoreClient>();
    return storeClient.get();
}

void TattooingClient::Init() {
    if (TattoosManager* tattoos = TattoosManager::Instance) {
        wantedTattooData = tattoos->GetRandomAvailableTattoo(LastDoneDesign());
    }
    bodyPartData = availableBodyPartData.empty() ? nullptr : MyExtensions::PickUpRandom(availableBodyPartData);
}

void TattooingClient::SitOnTattooingChair(TattooingChairFurniture& chair) {
    chair.SetLastMovePoint(transform().Position());
    ink::StoreClient* client = StoreClient();
    if (client) {
        if (ink::WalkingClient* walker = client->WalkingClient()) {
            walker->StopWalk();
            walker->SetEnabled(false);
        }
        if (ink::Collider* collider = client->Collider()) collider->SetEnabled(false);
        if (NavAgent* agent = client->NavMeshAgent()) agent->SetEnabled(false);
    }
    transform().SetPosition(chair.GetClientSitPosition());
    transform().SetRotation(chair.GetClientSitRotation());
    if (client) {
        if (ClientModel* model = client->ClientModel()) model->PlaySit();
    }
    if (!wantedTattooData) Init();
    // The canvas for the wish is drawn while the customer waits, so that it opens at once when the chair is tapped.
    if (wantedTattooData) Tattoo::Prepare(*wantedTattooData);
    if (wantedTattooCloudImage) {
        wantedTattooCloudImage->sprite = wantedTattooData ? wantedTattooData->Icon() : nullptr;
    }
    SetWantedTattooCloudActive(true);
}

void TattooingClient::SetWantedTattooCloudActive(bool on) {
    if (tattooCloud) tattooCloud->SetActive(on);
}

void TattooingClient::OnStartTattooingMe() {
    SetWantedTattooCloudActive(false);
}

void TattooingClient::GetUpFromTattooingChairAfterTattooDone(TattooingChairFurniture& chair) {
    ink::StoreClient* client = StoreClient();
    SetWantedTattooCloudActive(false);
    if (client) {
        if (ink::WalkingClient* walker = client->WalkingClient()) walker->SetEnabled(true);
        if (ink::Collider* collider = client->Collider()) collider->SetEnabled(true);
        if (NavAgent* agent = client->NavMeshAgent()) agent->SetEnabled(true);
    }
    transform().SetPosition(StandUpPoint(chair));
    if (!client) return;
    if (ClientModel* model = client->ClientModel()) model->PlayIdle();
    if (hasDoneTattoo) {
        client->ShowInfo(reactionTime, LocalizationManager::GetLocalizedString(ReactionKey(doneTattooQuality)));
    }
    client->GoTakeProductsOrGoCheckoutDelayed(walkOnDelay);
}

void TattooingClient::SetDoneTattoo(TattooData* design, float score, TattooQuality quality,
                                    std::shared_ptr<const Texture> original, std::shared_ptr<const Texture> done) {
    doneTattooData = design;
    doneTattooScore = score;
    doneTattooQuality = quality;
    originalSprite = std::move(original);
    doneSprite = std::move(done);
    hasDoneTattoo = true;
}

void TattooingClient::HideTattooScanObject() {
    if (tattooScanObject) Destroy(*tattooScanObject);
    tattooScanObject = nullptr;
}

void TattooingClient::TargetTattooingChair(TattooingChairFurniture* value) {
    targetTattooingChair = value;
}

void TattooingClient::TattooScanObject(SceneObject* value) {
    tattooScanObject = value;
}

}  // namespace ink
