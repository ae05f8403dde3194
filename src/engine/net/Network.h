#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace ink {

/// The outcome of a web request. It fills in during a later frame than the one that asked.
struct WebResponse {
    bool done = false;
    std::string error;  // empty on success; never holds the address, which may contain a key
    std::string body;

    bool Succeeded() const { return done && error.empty(); }
};

/// Web requests that never block a frame: `Service<Network>()`.
///
/// Addresses are http, https (certificates are verified) or "bundled:/path", which names a file in the content folders.
class Network final : public System {
public:
    static constexpr double timeLimit = 10;  // seconds of real time
    static constexpr size_t maxBodyBytes = 8 << 20;

    Network();
    ~Network() override;

    /// Starts a GET. An error status, the time limit and an oversized body all count as failures. Dropping the
    /// response cancels the request.
    [[nodiscard]] std::shared_ptr<const WebResponse> Get(const std::string& url);

    /// The device has a connection to some network, which says nothing of any one server.
    bool IsReachable() const;
    /// Overrules what the device reports.
    void SetReachable(bool value) { forcedReachable = value; }

private:
    class Pool;
    struct Request;

    void Step() override;
    void Advance(Request& request);

    std::unique_ptr<Pool> pool;  // made by the first request that leaves the device
    std::vector<std::unique_ptr<Request>> requests;
    std::optional<bool> forcedReachable;
};

}  // namespace ink
