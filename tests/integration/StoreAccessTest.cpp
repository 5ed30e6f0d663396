// The store on a real file that another process holds, that cannot be written, or whose
// write-ahead log is garbage: each time the player's data must survive, and nothing that can
// still be read may be moved aside.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using platform::SqliteKeyValueStore;
using Access = platform::SqliteKeyValueStore::Access;

namespace {

class StoreFolder {
public:
    StoreFolder() {
        char pattern[] = "/tmp/store-access-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/" + SqliteKeyValueStore::DefaultFileName;
    }
    ~StoreFolder() {
        chmod(dir_.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& Dir() const { return dir_; }
    const std::string& Path() const { return path_; }

    // What a player has saved: a wallet and a name.
    void WritePlayerData() const {
        SqliteKeyValueStore store(path_);
        store.SetInt("CoinSave", 1234);
        store.SetString("UserName", "Ann");
        ASSERT_TRUE(store.Save());
    }
    // Only the store file itself: nothing moved aside, no stray copies.
    std::size_t FileCount() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++n;
        return n;
    }

private:
    std::string dir_;
    std::string path_;
};

void ExpectPlayerData(const std::string& path) {
    SqliteKeyValueStore store(path);
    EXPECT_EQ(store.GetAccess(), Access::Writable);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_EQ(store.GetInt("CoinSave", 0), 1234);
    EXPECT_EQ(store.GetString("UserName"), "Ann");
}

// Another game process inside a write transaction on the store. In exclusive locking mode
// nobody else can read the file until it commits; as a plain writer it only keeps others from
// writing.
class LockHolder {
public:
    enum class Mode { Exclusive, Writer };

    explicit LockHolder(const std::string& path, Mode mode = Mode::Exclusive) {
        int toChild[2];
        int toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(toParent[0]);
            sqlite3* db = nullptr;
            if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(10);
            const char* begin = mode == Mode::Exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; " : "BEGIN IMMEDIATE; ";
            if (sqlite3_exec(db,
                             (std::string(begin) +
                              "INSERT OR REPLACE INTO entries (key, kind, value) VALUES ('OtherSave', 0, 7);")
                                 .c_str(),
                             nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(11);
            char c = 'r';
            if (write(toParent[1], &c, 1) != 1) _exit(12);
            // Hold until told to commit (or until the test process goes away).
            if (read(toChild[0], &c, 1) < 0) _exit(13);
            const int rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(rc == SQLITE_OK ? 0 : 20 + (rc & 0xff));
        }
        close(toChild[0]);
        close(toParent[1]);
        toChild_ = toChild[1];
        char c = 0;
        ready_ = read(toParent[0], &c, 1) == 1;
        close(toParent[0]);
    }
    ~LockHolder() {
        if (committer_.joinable()) committer_.join();
        if (pid_ > 0) Commit();
    }
    bool Ready() const { return ready_; }
    // Lets the holder commit; its exit status (0 when the commit succeeded).
    int Commit() {
        if (pid_ <= 0) return -1;
        char c = 'c';
        [[maybe_unused]] const auto n = write(toChild_, &c, 1);
        close(toChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    // Lets the holder commit after the delay, while the caller is opening the store.
    void CommitAfter(std::chrono::milliseconds delay) {
        committer_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            char c = 'c';
            [[maybe_unused]] const auto n = write(toChild_, &c, 1);
        });
    }
    // Waits for the holder to end; its exit status.
    int Wait() {
        if (committer_.joinable()) committer_.join();
        close(toChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }

private:
    pid_t pid_ = -1;
    std::thread committer_;
    int toChild_ = -1;
    bool ready_ = false;
};

// The child's status when it cannot give up root's rights here.
constexpr int NoUnprivilegedUser = 30;

// Runs the work in a child process without the right to write what the folder's modes
// forbid (as root, file modes bind nobody, so the child becomes the unprivileged user), and
// gives back what it reported.
std::string RunUnprivileged(const std::function<std::string()>& work, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(NoUnprivilegedUser);
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        const std::string report = work();
        _exit(write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 31);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return report;
}

const char* AccessName(Access access) {
    switch (access) {
        case Access::Writable: return "writable";
        case Access::ReadOnly: return "read-only";
        case Access::HeldElsewhere: return "held";
        case Access::Unavailable: return "unavailable";
    }
    return "?";
}

// What a store opened where it cannot write reads and does with a save.
std::string OpenWithoutWriting(const std::string& path) {
    platform::LogCapture log;
    SqliteKeyValueStore store(path);
    const std::string first = std::to_string(store.GetInt("CoinSave", 0)) + " " + store.GetString("UserName") + " " +
                              AccessName(store.GetAccess());
    store.SetInt("CoinSave", 99);
    const bool saved = store.Save();
    const bool savedAgain = store.Save();
    return first + (saved || savedAgain ? " saved" : " refused") + " logged=" +
           std::to_string(log.Count("save not kept")) + (store.MovedAsidePath().empty() ? "" : " moved");
}

}  // namespace

TEST(StoreAccess, AStoreHeldByAnotherProcessIsWaitedForAndRead) {
    StoreFolder folder;
    folder.WritePlayerData();
    LockHolder holder(folder.Path());
    ASSERT_TRUE(holder.Ready());
    holder.CommitAfter(std::chrono::milliseconds(300));
    {
        platform::LogCapture log;
        SqliteKeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetAccess(), Access::Writable);
        EXPECT_EQ(store.GetInt("CoinSave", 0), 1234);
        EXPECT_EQ(store.GetInt("OtherSave", 0), 7) << "the other process's commit was not seen";
        EXPECT_FALSE(log.ContainsError("KeyValueStore"));
        store.SetInt("CoinSave", 1300);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(holder.Wait(), 0) << "the other process's commit failed";
    SqliteKeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("CoinSave", 0), 1300);
}

TEST(StoreAccess, AStoreHeldPastTheWaitIsLeftWholeAndNotWritten) {
    StoreFolder folder;
    folder.WritePlayerData();
    LockHolder holder(folder.Path());
    ASSERT_TRUE(holder.Ready());
    {
        platform::LogCapture log;
        SqliteKeyValueStore store(folder.Path(), std::chrono::milliseconds(300));
        EXPECT_EQ(store.GetAccess(), Access::HeldElsewhere);
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_TRUE(log.ContainsError("held by another process"));
        EXPECT_FALSE(log.Contains("cannot be read"));
        // The game runs on its defaults; saving them would overwrite the player's values.
        store.SetInt("CoinSave", 1000);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count("save not kept"), 2);
    }
    EXPECT_EQ(holder.Commit(), 0) << "the other process's commit failed";
    EXPECT_EQ(folder.FileCount(), 1u) << "something was moved aside";
    ExpectPlayerData(folder.Path());
    SqliteKeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("OtherSave", 0), 7);
}

TEST(StoreAccess, ASaveThatMeetsAnotherWriterGivesUpAtOnceAndTheNextSaveKeepsItsValues) {
    StoreFolder folder;
    folder.WritePlayerData();
    platform::LogCapture log;
    SqliteKeyValueStore store(folder.Path());
    ASSERT_EQ(store.GetAccess(), Access::Writable);
    LockHolder holder(folder.Path(), LockHolder::Mode::Writer);
    ASSERT_TRUE(holder.Ready());
    // The other writer lets go only well after the save: a save that waited for the lock
    // would see it go and report success.
    holder.CommitAfter(std::chrono::milliseconds(2000));
    store.SetInt("CoinSave", 1300);
    store.SetString("UserName", "Bea");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.ContainsError("the save waits for the next one"));
    ASSERT_EQ(holder.Wait(), 0) << "the other process's commit failed";
    store.SetInt("LevelSave", 3);
    EXPECT_TRUE(store.Save());
    SqliteKeyValueStore reread(folder.Path());
    EXPECT_EQ(reread.GetInt("CoinSave", 0), 1300);
    EXPECT_EQ(reread.GetString("UserName"), "Bea");
    EXPECT_EQ(reread.GetInt("LevelSave", 0), 3);
    EXPECT_EQ(reread.GetInt("OtherSave", 0), 7);
}

TEST(StoreAccess, AReadOnlyFileIsReadAndEachSaveIsRefused) {
    StoreFolder folder;
    folder.WritePlayerData();
    ASSERT_EQ(chmod(folder.Dir().c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0444), 0);
    int status = 0;
    const std::string report = RunUnprivileged([&] { return OpenWithoutWriting(folder.Path()); }, status);
    if (status == NoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to test a write-protected store with";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report, "1234 Ann read-only refused logged=2");
    ASSERT_EQ(chmod(folder.Path().c_str(), 0644), 0);
    ExpectPlayerData(folder.Path());
}

TEST(StoreAccess, AStoreInAReadOnlyFolderIsReadAndEachSaveIsRefused) {
    StoreFolder folder;
    folder.WritePlayerData();
    ASSERT_EQ(chmod(folder.Path().c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.Dir().c_str(), 0555), 0);
    int status = 0;
    const std::string report = RunUnprivileged([&] { return OpenWithoutWriting(folder.Path()); }, status);
    if (status == NoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to test a write-protected store with";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report, "1234 Ann read-only refused logged=2");
    ASSERT_EQ(chmod(folder.Dir().c_str(), 0700), 0);
    EXPECT_EQ(folder.FileCount(), 1u) << "something was moved aside";
    ExpectPlayerData(folder.Path());
}

TEST(StoreAccess, AGarbageWriteAheadLogIsLoggedAndThePlayersDataKept) {
    StoreFolder folder;
    folder.WritePlayerData();
    {
        std::ofstream wal(folder.Path() + "-wal", std::ios::binary);
        for (int i = 0; i < 8192; ++i) wal << static_cast<char>((i * 131 + 7) & 0xff);
    }
    {
        platform::LogCapture log;
        SqliteKeyValueStore store(folder.Path());
        EXPECT_TRUE(log.ContainsError("write-ahead log"));
        EXPECT_FALSE(log.Contains("cannot be read"));
        EXPECT_EQ(store.GetAccess(), Access::Writable);
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_EQ(store.GetInt("CoinSave", 0), 1234);
        store.SetInt("LaterSave", 5);
        EXPECT_TRUE(store.Save());
    }
    ExpectPlayerData(folder.Path());
    platform::LogCapture log;
    SqliteKeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("LaterSave", 0), 5);
    EXPECT_FALSE(log.ContainsError("KeyValueStore")) << "a log SQLite wrote itself was taken for garbage";
}
