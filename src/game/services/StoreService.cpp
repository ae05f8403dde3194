/*
 * Reads and checks a service's design data and holds the payment steps that the kinds of service
 * share. CanAfford and ConsumePriceCurrency switch on the same PriceType and ask the same virtual
 * GetPrice, the first comparing it with DataSaver's balances and the second paying through
 * GameManager. ConsumePriceCurrency makes no check of its own, so CanAfford has to be asked first.
 */
#include "game/services/StoreService.h"

#include "engine/base/Log.h"
#include "engine/content/Fields.h"
#include "engine/image/Texture.h"
#include "game/core/GameManager.h"
#include "game/reporting/AnalyticsManager.h"
#include "game/save/DataSaver.h"
#include "game/services/StoreServiceContextAction.h"
#include "game/ui/shop/StoreServiceView.h"

namespace ink {

namespace {

/// A span as content writes it: whole days and the seconds of a day that remain.
struct AuthoredSpan {
    // A reference, so that the values read land in the service's own duration.
    GameTimeSpan& span;

    void Describe(Fields& fields) {
        fields("Day", span.Day)("DayTime", span.DayTime);
        // The test is !(x >= 0) instead of x < 0 so that a NaN is refused too, as any ordering
        // comparison with NaN is false.
        if (span.Day < 0 || !(span.DayTime >= 0)) fields.Fail("a duration must not be negative");
    }
};

}  // namespace

void StoreService::Describe(Fields& fields) {
    fields.Required("ServiceID", ServiceID)("NameKey", NameKey)("DescriptionKey", DescriptionKey)("DoneKey", DoneKey);
    fields("Icon", Icon)("PriceType", PriceType)("Price", Price)("RequiredStoreLevel", RequiredStoreLevel);
    fields("ServiceType", ServiceType);
    AuthoredSpan duration{TimeBasedServiceDuration};
    fields("TimeBasedServiceDuration", duration);
    fields("ContextAction", ContextAction)("VisibleInServicesList", VisibleInServicesList);
    fields("DisplayOrder", DisplayOrder);
    if (ServiceID.empty()) fields.Fail("ServiceID must not be empty");
    // Zero passes, so a service may be free.
    if (Price < 0) fields.Fail("Price must not be negative");
}

void StoreService::Init() {
    // Drops rows left from an earlier start, so that Views holds just those added afterwards.
    Views.clear();
}

bool StoreService::CanAfford() {
    DataSaver* saver = DataSaver::Instance;
    if (!saver) return false;
    switch (PriceType) {
        case ink::PriceType::Premium:
            return saver->GetPremium() >= GetPrice();
        case ink::PriceType::Money:
            return saver->HasEnoughMoney(static_cast<float>(GetPrice()));
    }
    // Reached only if PriceType holds a value outside the enum, since both cases return.
    Log::Error("Service {} has a price type that cannot be paid", ServiceID);
    return false;
}

bool StoreService::HasRequiredStoreLevel() const {
    return DataSaver::Instance && DataSaver::Instance->GetStoreLevel() >= RequiredStoreLevel;
}

// The price is worked out at this moment, so one that follows the state of the game must be taken
// before StartService changes that state. Three dirty rooms cost three times Price before
// CleanAllRoomsService runs, and a single Price once they are clean.
void StoreService::ConsumePriceCurrency() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    switch (PriceType) {
        case ink::PriceType::Premium:
            game->DecreasePremium(GetPrice());
            return;
        case ink::PriceType::Money:
            game->DecreaseDollars(static_cast<float>(GetPrice()));
            return;
    }
    Log::Error("Service {} has a price type that cannot be paid", ServiceID);
}

std::string StoreService::GetPriceMark() const {
    switch (PriceType) {
        case ink::PriceType::Money:
            return "<sprite=0>";
        case ink::PriceType::Premium:
            return "<sprite=1>";
    }
    return {};
}

void StoreService::ReportBuy() const {
    AnalyticsManager::ReportServiceBuy(ServiceID);
}

void StoreServiceContextAction::Describe(Fields& fields) {
    fields("ActionKey", ActionKey);
}

}  // namespace ink
