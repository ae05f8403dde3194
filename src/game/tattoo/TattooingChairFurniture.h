#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/shop/Furniture.h"

namespace ink {

class ParticleSystem;
class Template;
class TattooingClient;

/// The tattoo chair: a piece of furniture that a tattoo customer reserves, walks to and sits in until the player or a
/// hired tattoo maker has tattooed it. Every tattoo leaves the chair dirty; a dirty chair stinks, takes nobody and
/// offers CLEAN until the player cleans it with a long press or a hired cleaner does.
///
/// States: free (available) -> reserved (a customer walks here) -> occupied (seated, waiting to be served) ->
/// tattooing (by the player or a worker) -> dirty (the customer stood up) -> cleaning (a worker cleans) -> free.
/// Only a free chair that nobody carries can be picked up to move it. Nothing but the furniture record is saved: a
/// loaded chair is clean and empty.
class TattooingChairFurniture : public Furniture {
public:
    /// Raised whenever a dirty chair is cleaned.
    static inline Event<> OnClean;

    void Describe(Fields& fields) override;

    /// With a seated customer the player starts tattooing it; otherwise the press is timed as a long press.
    void OnInteractionAction(InteractionSystem& sourceContext) override;
    /// CLEAN while dirty, START_TATTOOING with a seated customer, else the interactable's default.
    ActionData* GetDefaultAction(InteractionSystem& sourceContext) override;
    /// With nobody seated, interaction on and empty hands.
    bool SupportsLongClick() override;
    /// Not while a customer is coming, someone tattoos here or a cleaner cleans; otherwise as a carryable object.
    bool CanBeInteracted(InteractionSystem& sourceContext) override;
    void HandleLongClick() override;
    /// Keeps the chair's "OtherFurniture" record: at once when forced, else with the timed save.
    void SaveData(bool force) override;

    /// Free, not carried, clean and not being cleaned: a customer may be sent here.
    bool IsAvailable() const;
    bool HasIncomingPlayer() const { return static_cast<bool>(incomingClient); }
    bool HasSittingPlayer() const { return static_cast<bool>(sittingClient); }

    /// Reserves the chair for the customer walking to it.
    void AddIncomingClient(TattooingClient& customer);
    /// Drops the reservation.
    void ClearIncomingClient();
    /// True for the expected customer while the seat is empty.
    bool CanSit(const TattooingClient& customer) const;
    /// Drops the reservation, seats the customer and waits for someone to serve it.
    void SitClient(TattooingClient& customer);

    /// The player starts: the game manager opens the painting for the seated customer.
    void StartTattooingByPlayer();
    void StartTattooingByWorker();
    void OnStartTattooing(bool player);
    void OnEndTattooingByPlayer();
    /// A worker's tattoo is always perfect: score 1, awesome, the design's icon for both pictures.
    void OnEndTattoingByWorker();
    /// The seated customer stands up with its reaction and goes on; the chair is left dirty.
    void GetUpClient();

    void SetDirty(bool dirty);
    bool IsDirty() const { return isDirty; }
    /// Cleans a dirty chair, raises OnClean and plays the cleaning effect; nothing on a clean chair.
    void Clean();
    void SetWhileCleaning(bool cleaning) { whileCleaning = cleaning; }
    bool WhileCleaning() const { return whileCleaning; }
    /// A completed long press with empty hands: cleans a dirty chair, picks a free one up to move it.
    void OnLongClick();

    TattooingClient* IncomingClient() const { return incomingClient.get(); }
    void IncomingClient(TattooingClient* value);
    TattooingClient* SittingClient() const { return sittingClient.get(); }
    bool IsPlayerDoingTattoo() const { return isPlayerDoingTattoo; }
    void IsPlayerDoingTattoo(bool value) { isPlayerDoingTattoo = value; }
    bool IsWorkerDoingTattoo() const { return isWorkerDoingTattoo; }
    void IsWorkerDoingTattoo(bool value) { isWorkerDoingTattoo = value; }
    bool WaitForServe() const { return waitForServe; }
    void WaitForServe(bool value) { waitForServe = value; }

    const std::vector<Ref<Transform>>& GetMovePoints() const { return movePoints; }
    Vec3 GetClientSitPosition() const;
    Quat GetClientSitRotation() const;
    Vec3 GetClientGetUpPosition() const { return lastMovePoint; }
    void SetLastMovePoint(Vec3 point) { lastMovePoint = point; }
    ParticleSystem* StinkEffect() const { return stinkEffect.get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The cleaning sparkle over the chair's main renderer.
    void SpawnClearEffect();

    Ref<TattooingClient> incomingClient;
    Ref<TattooingClient> sittingClient;
    bool isPlayerDoingTattoo = false;
    bool isWorkerDoingTattoo = false;
    bool waitForServe = false;
    std::vector<Ref<Transform>> movePoints;
    Ref<Transform> sitPoint;
    Ref<ParticleSystem> stinkEffect;
    const Template* clearEffect = nullptr;
    Vec3 lastMovePoint{0};
    bool isDirty = false;
    bool whileCleaning = false;
};

}  // namespace ink
