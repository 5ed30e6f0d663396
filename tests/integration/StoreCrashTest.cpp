// A process that is killed in the middle of saving must leave a store that opens, is never
// corrupt, and holds exactly the last save that completed.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

constexpr int kExtraKeys = 20;

[[noreturn]] void WriterLoop(const std::string& path, int reportFd) {
    platform::SqliteKeyValueStore store(path);
    int generation = store.GetInt("generation", 0);
    for (;;) {
        ++generation;
        store.SetInt("generation", generation);
        store.SetString("text", "value " + std::to_string(generation));
        store.SetFloat("real", static_cast<float>(generation) * 0.5f);
        for (int k = 0; k < kExtraKeys; ++k) store.SetInt("k" + std::to_string(k), generation);
        if (generation % 7 == 0) store.DeleteKey("sometimes");
        else store.SetInt("sometimes", generation);
        if (!store.Save()) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
}

// Reads every whole report the child wrote; returns the last one, or `last` when none came.
int DrainReports(int fd, int last, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0) {
        int value;
        const ssize_t n = read(fd, &value, sizeof value);
        if (n != sizeof value) break;
        last = value;
    }
    return last;
}

}  // namespace

TEST(StoreCrash, KilledWritersLeaveTheLastCompletedSave) {
    char pattern[] = "/tmp/store-crash-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/settings.sqlite";
    std::mt19937 timing(20261227);
    int lastReported = 0;

    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
            WriterLoop(path, fds[1]);
        }
        close(fds[1]);
        // Let it complete at least one save, then kill it at a random moment.
        lastReported = DrainReports(fds[0], lastReported, 0);
        pollfd p{fds[0], POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 5000), 0);
        usleep(std::uniform_int_distribution<int>(0, 15000)(timing));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own with " << WEXITSTATUS(status);
        lastReported = DrainReports(fds[0], lastReported, 0);
        close(fds[0]);

        platform::LogCapture log;
        platform::SqliteKeyValueStore store(path);
        ASSERT_TRUE(store.MovedAsidePath().empty()) << "store was found unreadable";
        EXPECT_FALSE(log.ContainsError("KeyValueStore"));
        const int generation = store.GetInt("generation", 0);
        // The kill can land after a commit but before its report was written.
        ASSERT_TRUE(generation == lastReported || generation == lastReported + 1)
            << generation << " vs last reported " << lastReported;
        EXPECT_EQ(store.GetString("text", ""), "value " + std::to_string(generation));
        EXPECT_EQ(store.GetFloat("real", 0), static_cast<float>(generation) * 0.5f);
        for (int k = 0; k < kExtraKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k), 0), generation);
        EXPECT_EQ(store.HasKey("sometimes"), generation % 7 != 0);
        lastReported = generation;
    }
    std::filesystem::remove_all(dir);
}
