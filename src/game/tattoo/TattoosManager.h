#pragma once

#include <map>
#include <vector>

#include "engine/base/Event.h"
#include "game/core/Singleton.h"

namespace ink {

class TattooData;
class TattoosLicenseData;

/// The tattoo catalogue: the authored licences with their designs, the designs that customers may wish for (those
/// of owned licences), and the buying of a licence during play.
class TattoosManager final : public Singleton<TattoosManager> {
public:
    void Describe(Fields& fields) override;

    /// Raised after a tattoo licence was bought.
    Event<TattoosLicenseData*> OnNewLicenseBought;

    /// Links every design to the first licence that lists it and gathers the designs of owned licences. Called once
    /// at start-up, before anything asks whether a design is unlocked.
    void Init();
    /// Every design of every licence once, in catalogue order.
    const std::vector<TattooData*>& GetAllTattoos();
    /// The wish of a new tattoo customer: any available design but `excluded`, each equally likely. When `excluded`
    /// is the only one available it is the wish after all; with no design available the answer is null, and no
    /// tattoo customer should be sent.
    TattooData* GetRandomAvailableTattoo(TattooData* excluded = nullptr) const;
    /// Null for an id that no licence lists.
    TattooData* GetTattooData(int id) const;
    /// Notes the licence as owned, makes its designs available at once and tells the computer and the listeners.
    void UnlockLicense(TattoosLicenseData& license);

    const std::vector<TattoosLicenseData*>& LicensedTattoos() const { return licensedTattoos; }
    /// The designs of owned licences, licence by licence; a design of two owned licences is listed twice.
    const std::vector<TattooData*>& AvailableTattoos() const { return availableTattoos; }

private:
    std::vector<TattoosLicenseData*> licensedTattoos;
    std::map<int, TattooData*> tattoosMap;
    std::vector<TattooData*> tattoosInOrder;  // the map's entries in the order it received them
    std::vector<TattooData*> allTattoos;
    bool allTattoosBuilt = false;
    std::vector<TattooData*> availableTattoos;
};

}  // namespace ink
