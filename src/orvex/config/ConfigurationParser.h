#pragma once

#include <string>

#include "orvex/config/Configuration.h"

namespace orvex::Config {

/// Turns the configuration's JSON into its typed form. Numbers are texts, read in the invariant form and, failing
/// that, in the device's regional one.
class ConfigurationParser {
public:
    /// Fails on a bad timestamp or network entry, leaving what was read so far in `configuration`. A bad number of a
    /// content entry is logged and leaves that field and the ones after it 0; a metadata entry that does not read is
    /// logged and left out.
    static bool Parse(const ConfigurationJson& structure, Configuration& configuration);
    static ContentType ParseContentType(const std::string& type);
};

}  // namespace orvex::Config
