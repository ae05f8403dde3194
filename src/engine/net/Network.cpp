/*
 * Runs web requests through libcurl's multi interface without blocking, and reads bundled files
 * through the same calls. Get only queues a request; Step, once a frame, polls the running
 * transfers, advances each waiting request, then erases those that are done or abandoned. The
 * caller and the request share one WebResponse, which the transfer fills in place. Erasing a
 * request destroys its transfer, and that is how a time-out or a dropped response stops the
 * download.
 */
#include "engine/net/Network.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/content/Content.h"
#include "engine/net/Url.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"

namespace ink {

namespace {

constexpr std::string_view bundledScheme = "bundled:/";
constexpr long maxRedirects = 3;

void Fail(WebResponse& response, std::string error) {
    // Replacing the whole response also discards a body that was received in part.
    response = {.done = true, .error = std::move(error)};
}

void ReadBundled(std::string_view path, WebResponse& response) {
    // Unescaped first, because the address holds the escaped form of the file's name.
    const auto file = Service<Content>().Locate(Url::Unescape(path));
    auto bytes = file ? ReadWholeFile(*file, Network::maxBodyBytes) : std::nullopt;
    if (!bytes) return Fail(response, "no such bundled file");
    response = {.done = true, .body = std::move(*bytes)};
}

/// One running transfer, which writes into a response that outlives it.
class Transfer {
public:
    Transfer(CURLM* owner, const std::string& url, WebResponse& target) : multi(owner), response(target) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        // A request that begins on https may not be redirected to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https") ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // cancelling must not wait for a stalled name look-up
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        // curl keeps this address, so the response must stay where it is for as long as the
        // transfer lives.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
        // Lets Poll find the Transfer again from curl's bare handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail(response, "the request could not be started");
    }

    ~Transfer() {
        // The handle has to leave the multi handle before it is cleaned up. This also cancels a
        // transfer that is still running.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }

    // curl holds pointers to this object, and a copy would free the same handle a second time.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Finish(CURLcode result) {
        // Receive refusing bytes is what shows up here as a write error.
        if (result == CURLE_WRITE_ERROR) return Fail(response, "the answer is too large");
        if (result != CURLE_OK) return Fail(response, curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Integer division keeps 200 to 299: 204 / 100 is 2, while 304 / 100 is 3 and fails.
        if (status / 100 != 2) return Fail(response, fmt::format("HTTP status {}", status));
        response.done = true;
    }

private:
    static size_t Receive(char* bytes, size_t, size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        // The body never exceeds the limit, so the subtraction cannot wrap. Returning fewer bytes
        // than were offered makes curl abort the transfer.
        if (count > Network::maxBodyBytes - body.size()) return 0;
        body.append(bytes, count);
        return count;
    }

    CURLM* multi;
    CURL* easy = curl_easy_init();
    WebResponse& response;
};

}  // namespace

/// Drives all transfers without blocking.
class Network::Pool {
public:
    Pool() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    ~Pool() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    std::unique_ptr<Transfer> Start(const std::string& url, WebResponse& response) {
        return std::make_unique<Transfer>(multi, url, response);
    }

    void Poll() {
        int remaining = 0;
        curl_multi_perform(multi, &remaining);
        while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Finish leaves the handle in place, to be removed when Step erases the request.
            static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
    }

private:
    CURLM* multi = nullptr;
};

// The frame and the deadline are fixed when Get creates the request. The response is declared
// before the transfer, so it is destroyed after it and curl's buffer stays valid to the end.
struct Network::Request {
    std::string url;
    int64_t frame = Time::Frame();
    double deadline = Time::Real() + timeLimit;
    std::shared_ptr<WebResponse> response = std::make_shared<WebResponse>();
    std::unique_ptr<Transfer> transfer;
};

Network::Network() : System(Phase::Services) {}

// Defined where Pool and Request are complete. The requests are declared after the pool and so go
// first, which takes their transfers off the multi handle before it is cleaned up.
Network::~Network() = default;

std::shared_ptr<const WebResponse> Network::Get(const std::string& url) {
    return requests.emplace_back(std::make_unique<Request>(Request{.url = url}))->response;
}

bool Network::IsReachable() const {
    if (forcedReachable) return *forcedReachable;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool connected = false;
    for (const ifaddrs* at = interfaces; at && !connected; at = at->ifa_next) {
        // An interface may come without an address.
        const int family = at->ifa_addr ? at->ifa_addr->sa_family : AF_UNSPEC;
        connected = (family == AF_INET || family == AF_INET6) && (at->ifa_flags & IFF_RUNNING) &&
                    !(at->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return connected;
}

void Network::Step() {
    if (requests.empty()) return;
    // Polled before deadlines are checked, so an answer that arrives in the last moment still
    // counts.
    if (pool) pool->Poll();
    for (const auto& request : requests) {
        // A request made in frame 100 is first advanced in frame 101 or later, so the caller never
        // finds it done at once.
        if (!request->response->done && request->frame < Time::Frame()) Advance(*request);
    }
    std::erase_if(requests, [](const auto& request) {
        // A count of 1 means that only the request itself still holds the response.
        const bool abandoned = request->response.use_count() == 1;
        return request->response->done || abandoned;
    });
}

void Network::Advance(Request& request) {
    WebResponse& response = *request.response;
    if (request.transfer) {
        if (Time::Real() >= request.deadline) Fail(response, "the request timed out");
    } else if (request.url.starts_with(bundledScheme)) {
        ReadBundled(std::string_view(request.url).substr(bundledScheme.size()), response);
    } else if (Url::IsWeb(request.url)) {
        if (!pool) pool = std::make_unique<Pool>();
        request.transfer = pool->Start(request.url, response);
    } else {
        Fail(response, "not a valid address");
    }
}

}  // namespace ink
