#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

/// The connection of one application key to the attribution SDK. Its switches start as a fresh install's: opted
/// in, store type 0, no parameters left out, not connected.
class AttributionInstance {
public:
    void OptIn() { SetOptedIn(true); }
    void OptOut() { SetOptedIn(false); }
    bool IsOptedIn() const { return optedIn; }

    /// 1 for this platform's store, 3 for the other phone platform's.
    void SetStoreType(int type);
    int StoreType() const { return storeType; }

    /// Device parameters that are never collected, such as "imei".
    void OptOutParameters(const std::vector<std::string>& parameters);
    const std::vector<std::string>& OptedOutParameters() const { return optedOutParameters; }

    /// Connects to the service. Opted out, it sends nothing.
    void Connect();
    int Connections() const { return connections; }

    /// `value` below 64, `coarseLabel` "low", "medium" or "high". Dropped while opted out.
    void UpdatePostbackConversionValue(int value, std::string_view coarseLabel);

private:
    void SetOptedIn(bool value);

    bool optedIn = true;
    int storeType = 0;
    std::vector<std::string> optedOutParameters;
    int connections = 0;
};

/// Stands in for the attribution SDK: `Service<AttributionSdk>()`. It sends nothing; what it would send goes to the
/// ServiceRecord as "attribution", and a setting only when it changes. The key is never recorded.
class AttributionSdk {
public:
    /// The same instance for the same key; none for an empty key.
    std::shared_ptr<AttributionInstance> GetInstance(const std::string& key);

private:
    std::map<std::string, std::shared_ptr<AttributionInstance>> instances;
};

}  // namespace ink
