/*
 * Drives the network service frame by frame. A request hands back its response object at once, and
 * the tests run frames until `done` is set before they read the body or the error. Web requests go
 * to a server that the test itself runs, so nothing depends on an outside network. The last test
 * needs no world and checks the address helpers alone.
 */
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/scene/Time.h"
#include "support/LocalServer.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class NetworkTest : public WorldTest {
protected:
    Network& network() { return Service<Network>(); }

    /// Runs frames until the answer is in, for at most five seconds on the wall clock.
    void Await(const WebResponse& response) {
        // Running out of time ends the loop without a failure of its own, so the checks after the
        // call must notice an answer that is still missing.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!response.done && std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            // Frames use up a request's time limit, so spinning through them without a pause could
            // time a request out before the server had real time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(NetworkTest, BundledFilesAnswerInALaterFrameAndBadAddressesFail) {
    content.Write("data/note.txt", "inside");
    const auto note = network().Get("bundled:/data/note.txt");
    EXPECT_FALSE(note->done);  // never within the asking frame
    RunFrames(1);
    EXPECT_TRUE(note->Succeeded());
    EXPECT_EQ(note->body, "inside");

    const struct {
        const char* address;
        const char* error;
    } cases[] = {
        {"bundled:/data/none.txt", "no such bundled file"},
        {"ftp://example.invalid/file", "not a valid address"},
        {"http://example.invalid/a b", "not a valid address"},
    };
    for (const auto& [address, error] : cases) {
        const auto response = network().Get(address);
        RunFrames(1);
        EXPECT_TRUE(response->done) << address;
        EXPECT_EQ(response->error, error) << address;
        EXPECT_TRUE(response->body.empty()) << address;
    }
}

TEST_F(NetworkTest, WebAnswersArriveWithoutBlockingAFrameAndFailuresSayWhy) {
    LocalServer server;
    server.Serve("/hello", {"hello"});
    // One byte over the limit, the smallest body that must be refused.
    server.Serve("/huge", {std::string(Network::maxBodyBytes + 1, 'x')});
    server.Serve("/stall", {.body = "late", .stall = true});
    const auto hello = network().Get(server.Address("/hello"));
    const auto gone = network().Get(server.Address("/gone"));
    const auto huge = network().Get(server.Address("/huge"));
    const auto stalled = network().Get(server.Address("/stall"));
    // The stalled request is left out, since waiting for it would last until one of the limits ran
    // out.
    for (const auto* response : {hello.get(), gone.get(), huge.get()}) Await(*response);

    EXPECT_TRUE(hello->Succeeded()) << hello->error;
    EXPECT_EQ(hello->body, "hello");
    EXPECT_EQ(gone->error, "HTTP status 404");
    EXPECT_EQ(huge->error, "the answer is too large");
    EXPECT_TRUE(huge->body.empty());

    // The time limit is real time of the game, which the frames measure, so a stalled server cannot hold it up.
    EXPECT_FALSE(stalled->done);
    // The cast drops a fraction of a frame. The frames already run while waiting count towards the
    // limit too and make up for it.
    const int frames = static_cast<int>(Network::timeLimit / Time::realDelta);
    RunFrames(frames);
    EXPECT_EQ(stalled->error, "the request timed out");
}

TEST(Url, PathsAreEscapedUnlessTheyCouldLeaveTheirFolder) {
    // An empty optional marks a path that must be refused. A single dot as a folder passes, two
    // dots do not, and a letter of two bytes becomes two escapes.
    const struct {
        const char* path;
        std::optional<std::string> escaped;
    } cases[] = {
        {"art/shop sign.svg", "art/shop%20sign.svg"},
        {"a/./b~-_.txt", "a/./b~-_.txt"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"100%", "100%25"},
        {"..", std::nullopt},
        {"a/../../b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\b", std::nullopt},
        {"line\nbreak", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, escaped] : cases) {
        EXPECT_EQ(Url::EscapePath(path), escaped) << path;
        // A refused path has no escaped form to turn back.
        if (escaped) {
            EXPECT_EQ(Url::Unescape(*escaped), path);
        }
    }
    EXPECT_EQ(Url::Unescape("50% off %zz"), "50% off %zz");  // what is no escape stays as it is
    EXPECT_TRUE(Url::IsWeb("https://example.invalid/x?y=1"));
    EXPECT_FALSE(Url::IsWeb("https://example.invalid/\x7f"));
    EXPECT_FALSE(Url::IsWeb("file:///etc/passwd"));
}

}  // namespace
}  // namespace ink
