#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

namespace ink {

/// A web server on the loopback address for the length of a test. It answers GETs from a table that the test may
/// change at any time; a path it does not know answers 404. A stalled path answers only when the server ends.
class LocalServer {
public:
    struct Answer {
        std::string body;
        int status = 200;
        bool stall = false;
    };

    LocalServer() {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            ++requests[request.path];
            const auto found = answers.find(request.path);
            if (found == answers.end()) {
                response.status = 404;
                return;
            }
            const Answer answer = found->second;
            if (answer.stall) released.wait_for(lock, std::chrono::seconds(30), [this] { return ending; });
            response.status = answer.status;
            response.set_content(answer.body, "application/octet-stream");
        });
        server.set_keep_alive_max_count(1);           // so that ending does not wait for idle connections
        port = server.bind_to_any_port("127.0.0.1");  // it listens from here on
        thread = std::thread([this] {
            server.listen_after_bind();
            loopEnded = true;
        });
        WaitForTheLoop();
    }

    ~LocalServer() {
        {
            std::lock_guard lock(mutex);
            ending = true;
        }
        released.notify_all();
        WaitForTheLoop();
        server.stop();
        thread.join();
    }

    void Serve(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        answers[path] = std::move(answer);
    }

    /// How often the path was asked for.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex);
        return requests[path];
    }

    std::string Address(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

private:
    /// A stop that comes before the loop has started is lost, and the thread would never end: so nothing stops the
    /// server until its loop runs, or has given up.
    void WaitForTheLoop() const {
        while (!server.is_running() && !loopEnded) std::this_thread::yield();
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, Answer> answers;
    std::map<std::string, int> requests;
    bool ending = false;
    std::atomic<bool> loopEnded = false;
};

}  // namespace ink
