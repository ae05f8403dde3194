/*
 * Reads the deployment's addresses from the ServicesSettings service at each call and gives
 * copies, so values merged into the service later show in the next call.
 */
#include "orvex/OrvexSettings.h"

#include "engine/scene/World.h"
#include "orvex/ServicesSettings.h"

namespace orvex::OrvexSettings {

std::string ConfigUrlTemplate() {
    return ink::Service<ServicesSettings>().configUrlTemplate;
}
std::string TestServerPathTemplate() {
    return ink::Service<ServicesSettings>().testServerPathTemplate;
}
std::string ProductionServerPathTemplate() {
    return ink::Service<ServicesSettings>().productionServerPathTemplate;
}
std::string PrivacyPolicyURL() {
    return ink::Service<ServicesSettings>().privacyPolicyUrl;
}

}  // namespace orvex::OrvexSettings
