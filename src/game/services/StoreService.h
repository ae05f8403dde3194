#pragma once

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "game/core/GameTimeSpan.h"
#include "game/services/StoreServiceType.h"

namespace ink {

class StoreServiceContextAction;
class StoreServiceView;
class Texture;

/// Something the player buys on the computer's services tab: an instant job, a lasting effect, or a worker hired for
/// some days. Each kind of service is design data; StoreServicesManager runs them, keeps the running ones with their
/// start and end on the game's clock, and saves them.
class StoreService : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Whether the service could do anything now.
    virtual bool CanRun() = 0;
    virtual void StartService() = 0;
    virtual void StopService() = 0;
    /// Played right after a purchase.
    virtual void PlayUnlockSequence() = 0;
    /// Whole dollars or premium units, by PriceType.
    virtual int GetPrice() = 0;
    /// Once at start-up, before Connect.
    virtual void Init();
    /// Once for every service after the manager has started, and once when it goes.
    virtual void Connect() {}
    virtual void Disconnect() {}
    /// The player has the price in the service's currency.
    virtual bool CanAfford();

    bool HasRequiredStoreLevel() const;
    /// Takes the price from the player.
    void ConsumePriceCurrency();
    /// The rich-text mark of the currency: the dollar or the premium sprite.
    std::string GetPriceMark() const;
    /// Tells analytics that the service was bought.
    void ReportBuy() const;

    std::string ServiceID;  // the save and the reports name the service by it
    std::string NameKey;
    std::string DescriptionKey;
    /// Shown once the service has been bought.
    std::string DoneKey;
    const Texture* Icon = nullptr;
    ink::PriceType PriceType = ink::PriceType::Money;
    int Price = 0;
    /// The lowest store level at which it can be bought, and at which its worker comes to the shop.
    int RequiredStoreLevel = 0;
    StoreServiceType ServiceType = StoreServiceType::Instant;
    /// A permanent service's record ends this long after the purchase.
    GameTimeSpan TimeBasedServiceDuration{7, 0};
    StoreServiceContextAction* ContextAction = nullptr;
    bool VisibleInServicesList = true;
    /// The services tab sorts by it.
    int DisplayOrder = 0;
    /// The rows that show this service.
    std::vector<Ref<StoreServiceView>> Views;
};

}  // namespace ink
