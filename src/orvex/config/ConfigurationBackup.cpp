/*
 * Reads and writes one string preference under a fixed key, so each submitted text replaces the
 * one before it.
 */
#include "orvex/config/ConfigurationBackup.h"

#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "orvex/OrvexSettings.h"

namespace orvex::Config {

void ConfigurationBackup::SubmitConfig(const std::string& json) {
    ink::Service<ink::Preferences>().SetString(OrvexSettings::ConfigPrefsKey, json);
}

std::string ConfigurationBackup::GetLastSavedConfig() {
    return ink::Service<ink::Preferences>().GetString(OrvexSettings::ConfigPrefsKey);
}

}  // namespace orvex::Config
