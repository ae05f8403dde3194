#pragma once

#include <optional>
#include <string>

#include "orvex/Orvex.h"
#include "orvex/ServicesSettings.h"
#include "support/LocalServer.h"
#include "support/WorldTest.h"

namespace orvex {

/// A world whose services settings point at a loopback server: the configuration at "/<key>/config.json", the
/// content below "/content/" (and "/content-test/" in debug mode).
class OrvexWorldTest : public ink::WorldTest {
protected:
    static constexpr const char* appKey = "0123456789abcdef0123456789abcdef";

    OrvexWorldTest() { InstallSettings(); }

    /// A new boot on the same data folder, so the preferences stay, with the device in that region.
    void Restart(const std::string& locale = "en_US") {
        deviceLocale = locale;
        Reboot();
        InstallSettings();
    }

    std::string ConfigPath() const { return fmt::format("/{}/config.json", appKey); }

    /// Starts the library and runs frames until it has finished. Nothing when it never finished.
    std::optional<bool> StartLibrary(bool debugMode = false) {
        std::optional<bool> completed;
        Orvex::OnInitializationCompleted.Subscribe(this, [&completed](bool success) { completed = success; });
        Orvex::Initialize(debugMode ? server.Address(ConfigPath()) : appKey, debugMode);
        RunUntil([&completed] { return completed.has_value(); });
        Orvex::OnInitializationCompleted.Unsubscribe(this);
        return completed;
    }

    bool Logged(std::string_view text) const {
        return std::ranges::any_of(log.lines,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    ink::LocalServer server;
    ink::LogCapture log;

private:
    void InstallSettings() {
        auto settings = std::make_shared<ServicesSettings>(ServicesSettings::Unread{});
        settings->configUrlTemplate = server.Address("/{0}/config.json");
        settings->productionServerPathTemplate = server.Address("/content/{0}");
        settings->testServerPathTemplate = server.Address("/content-test/{0}");
        settings->privacyPolicyUrl = "https://privacy.example.invalid/policy";
        settings->applicationKey = appKey;
        world->Install(std::move(settings));
    }
};

}  // namespace orvex
