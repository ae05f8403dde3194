#pragma once

#include <functional>
#include <string>

namespace ink {

/// The device's web browser: `Service<Browser>()`.
class Browser {
public:
    Browser();

    /// Opens an http or https address and nothing else. Logs and gives false when it cannot.
    bool Open(const std::string& url) const;

    /// Hands a checked address to the system. Tests put their own here.
    std::function<bool(const std::string&)> launch;
};

}  // namespace ink
