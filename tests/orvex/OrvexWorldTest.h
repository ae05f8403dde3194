#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

    /// Runs frames until the condition holds, for at most some seconds on the wall clock (a busy machine answers
    /// late), and then a few more, in which nothing more may come. A stalled request still ends by the Network's time
    /// limit, which the frames measure.
    void RunUntil(const std::function<bool()>& done, int seconds = 15) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(3);
    }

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
