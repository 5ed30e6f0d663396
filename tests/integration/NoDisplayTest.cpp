// The desktop game started where no display answers: it says so and ends with a failure at
// once, instead of running unseen on a driver that draws nowhere.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef BADMINTON_PATH
namespace {

// The bound the game must end within; `timeout` ends a run that hangs with status 124.
constexpr int kSecondsAllowed = 5;

struct DesktopRun {
    int status = -1;
    std::string output;
};

DesktopRun RunDesktop(const std::string& environment, const std::string& dataDir) {
    const std::string command = "env " + environment + " timeout -s KILL " + std::to_string(kSecondsAllowed) + " " +
                                BADMINTON_PATH + " --data-dir " + dataDir + " 2>&1";
    DesktopRun run;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
}

// A display number no X server on this machine listens on.
std::string UnusedDisplay() {
    int n = 99;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
    return ":" + std::to_string(n);
}

TEST(NoDisplayTest, TheDesktopGameSaysThereIsNoDisplayAndFails) {
    const std::filesystem::path dataDir = std::filesystem::path(testing::TempDir()) / "no-display";
    std::filesystem::create_directories(dataDir);
    const struct {
        const char* what;
        std::string environment;
    } cases[] = {
        {"no DISPLAY", "-u DISPLAY -u WAYLAND_DISPLAY"},
        {"a DISPLAY that does not answer", "-u WAYLAND_DISPLAY DISPLAY=" + UnusedDisplay()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DesktopRun run = RunDesktop(c.environment, dataDir.string());
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.status, -1) << "ended by a signal: " << run.output;
        EXPECT_NE(run.status, 124) << "still running after " << kSecondsAllowed << " s";
        EXPECT_NE(run.output.find("no window can be opened here"), std::string::npos) << run.output;
    }
}

}  // namespace
#endif  // BADMINTON_PATH
