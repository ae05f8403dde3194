// Starts the real program: without a display, with a wrong option, and in a real window on a virtual X display,
// where it is played with as a person would and closed.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/WorldTest.h"

extern char** environ;

namespace ink {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Tries the folders of PATH in order and gives the first executable match, or nothing. Without a
// PATH it looks in /usr/bin and then /bin.
std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders{path ? path : "/usr/bin:/bin"};
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path{folder} / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

/// A child process that is killed if the test ends before it does.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const fs::path& output) {
        // posix_spawn wants arrays of char pointers that end in null. The pointers lead into the
        // caller's strings, which stay alive for the whole constructor.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these out in order: standard output goes to the file first, and only
        // then is standard error duplicated from it, so both land in the same file. Input comes
        // from /dev/null, so the child cannot wait for a terminal.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // After a failed spawn the value of pid is unspecified; -1 keeps Started false and the
        // destructor from signalling some other process.
        if (error != 0) pid = -1;
    }

    ~Child() {
        // A set status means that the child has been reaped and its number may belong to another
        // process by now. Otherwise SIGKILL, which cannot be caught, ends it, and waitpid collects
        // it so that no zombie stays behind.
        if (pid > 0 && !status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Started() const { return pid > 0; }

    /// The exit status once it has ended within the time; nothing while it runs.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        // Polls every 20 ms, since waitpid has no time limit of its own. The status is kept,
        // because a child can be reaped only once; later calls return it at once.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!status) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                // A death by signal is given as shells give it: SIGTERM, number 15, becomes 143,
                // which cannot be mistaken for a clean 0.
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            } else if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        return status;
    }

    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in{file};
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Asks a window to close as a window manager does when the player clicks its close button.
bool RequestClose(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // A close request is a WM_PROTOCOLS message with WM_DELETE_WINDOW as its first value. Format
    // 32 says that the data is read as the long values in data.l.
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(connection, window, False, NoEventMask, &event) != 0;
    // XSendEvent only queues the event; closing the connection also sends what is still queued.
    XCloseDisplay(connection);
    return sent;
}

fs::path Program() {
    // The link leads to the running test binary, so the program is looked for beside it, whatever
    // the working folder is.
    return fs::read_symlink("/proc/self/exe").parent_path() / "inkaisle";
}

TEST(ProgramTest, SaysWhatIsWrongInOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    // The first two rows start the program the same way. As the output may hold only one line
    // break, both texts must stand in the same line.
    const Case cases[] = {
        {{}, 1, "no display to show the game on"},
        {{}, 1, "build/release/bin/playtest tests/playthroughs/<file>.play"},
        {{"--size", "big"}, 2, "--size wants WIDTHxHEIGHT"},
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{"--version"}, 0, "1."},
    };
    const TempDir files;
    for (const Case& c : cases) {
        std::vector<std::string> arguments{Program().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // All cases share this file; each Child truncates it on opening, so no earlier output is
        // read.
        const fs::path output = files.Path() / "output.txt";
        // No DISPLAY, no WAYLAND_DISPLAY, no video driver chosen.
        Child program{arguments, {"HOME=" + files.Path().string(), "PATH=/usr/bin:/bin"}, output};
        ASSERT_TRUE(program.Started());
        const auto status = program.Wait(30s);
        ASSERT_TRUE(status);
        const std::string said = ReadAll(output);
        EXPECT_EQ(*status, c.status) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

class RealWindowTest : public testing::Test {
protected:
    void SetUp() override {
        xvfb = FindProgram("Xvfb");
        // A missing Xvfb skips the test, while a missing xdotool fails it. Either one ends SetUp
        // here, and the test body does not run.
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
        xdotool = FindProgram("xdotool");
        ASSERT_TRUE(xdotool) << "xdotool is not installed (tools/install-packages brings it)";
        program = Program();
        ASSERT_TRUE(fs::exists(program)) << program;
    }

    /// Runs xdotool on the display and gives what it printed, or nothing when it failed.
    std::optional<std::string> XdoTool(const std::string& arguments) {
        // Not with the libraries that the sanitizers' test runs preload: they are for this program only.
        const std::string command =
            "env -u LD_PRELOAD DISPLAY=" + display + " timeout 30 " + xdotool->string() + " " + arguments;
        // The command goes through a shell, which splits the arguments at their spaces. Its
        // `timeout` ends a search that waits for a window in vain; the exit status is then not 0,
        // and the caller gets nothing.
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        if (pclose(pipe) != 0) return std::nullopt;
        return output;
    }

    std::optional<fs::path> xvfb;
    std::optional<fs::path> xdotool;
    fs::path program;
    std::string display;
    TempDir files;
};

TEST_F(RealWindowTest, PlaysAndEndsCleanlyHoweverItIsClosed) {
    // Xvfb picks a free display and writes its number to the pipe, which it inherits.
    int pipe[2];
    // The `::` is needed because the local array hides the function of the same name.
    ASSERT_EQ(::pipe(pipe), 0);
    Child server{
        {xvfb->string(), "-displayfd", std::to_string(pipe[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
        {"PATH=/usr/bin:/bin"},
        files.Path() / "xvfb.txt"};
    // With this end left open here, the read below would wait forever if Xvfb died without
    // writing. Closed, the read meets the end of the pipe, `number` stays empty and the assertion
    // shows the server's output.
    close(pipe[1]);
    ASSERT_TRUE(server.Started());
    std::string number;
    char c = 0;
    while (read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe[0]);
    ASSERT_FALSE(number.empty()) << ReadAll(files.Path() / "xvfb.txt");
    display = ":" + number;

    enum class Ending { CloseButton, Terminate, Interrupt };
    // The three rounds share the display and the data folder, so the second and third game start
    // on what the one before left there. `game` is local to the round: if an assertion returns
    // early, its destructor ends the game before the server goes.
    for (const Ending ending : {Ending::CloseButton, Ending::Terminate, Ending::Interrupt}) {
        SCOPED_TRACE(int(ending));
        std::vector<std::string> environment{"DISPLAY=" + display, "HOME=" + files.Path().string(),
                                             "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"};
        // Under the sanitizers the program runs as the tests do.
        for (const char* name : {"LD_PRELOAD", "LSAN_OPTIONS", "ASAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
        }
        const fs::path log = files.Path() / "game.txt";
        Child game{
            {program.string(), "--data-dir", (files.Path() / "data").string(), "--size", "320x180"}, environment, log};
        ASSERT_TRUE(game.Started());

        // Waits until the process has a visible window. The search prints one window number per
        // line, and the first is taken.
        const auto found = XdoTool("search --sync --onlyvisible --pid " + std::to_string(game.Pid()));
        ASSERT_TRUE(found) << "no window appeared: " << ReadAll(log);
        const std::string window = found->substr(0, found->find('\n'));
        ASSERT_TRUE(XdoTool("windowfocus --sync " + window)) << ReadAll(log);
        ASSERT_TRUE(XdoTool("key --window " + window + " space")) << ReadAll(log);
        // The middle of the 320x180 window.
        ASSERT_TRUE(XdoTool("mousemove --window " + window + " 160 90 click 1")) << ReadAll(log);
        ASSERT_TRUE(XdoTool("key --window " + window + " w")) << ReadAll(log);
        std::this_thread::sleep_for(300ms);
        // The pause gives the game time to act on the input; a limit of zero then only asks
        // whether it still runs.
        ASSERT_FALSE(game.Wait(0ms)) << "the game ended before it was closed: " << ReadAll(log);

        // All three endings must lead to an orderly exit. A game that simply died of the signal
        // would give 143 for SIGTERM or 130 for SIGINT and fail the check for 0 below.
        switch (ending) {
            case Ending::CloseButton:
                ASSERT_TRUE(RequestClose(display, std::stoul(window)));
                break;
            case Ending::Terminate:
                kill(game.Pid(), SIGTERM);
                break;
            case Ending::Interrupt:
                kill(game.Pid(), SIGINT);
                break;
        }
        const auto status = game.Wait(30s);
        ASSERT_TRUE(status) << "the game did not end: " << ReadAll(log);
        EXPECT_EQ(*status, 0) << ReadAll(log);
        // The log holds standard output and standard error, so a warning on either one fails the
        // round.
        EXPECT_EQ(ReadAll(log), "") << "a clean run says nothing";
    }
    // Asks the server to end by itself; if it has not within five seconds, its destructor kills
    // it.
    kill(server.Pid(), SIGTERM);
    server.Wait(5s);
}

}  // namespace
}  // namespace ink
