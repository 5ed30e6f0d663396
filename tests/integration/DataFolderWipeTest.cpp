// The local wipe on a real data folder: the open SQLite store is emptied through itself and
// stays usable, every other file goes, nothing outside the folder is touched, and a file that
// cannot be deleted is logged without stopping the new registration.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "platform/DataFolder.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/account/TakeoverCustom.h"
#include "server/account/UsedTakeover.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Makes a file that this process cannot delete: an immutable file when running as root (where
// permissions do not stop a deletion), else a file in a folder without write permission.
// False when this machine offers neither.
bool MakeUndeletable(const fs::path& file, bool set) {
    if (geteuid() != 0) {
        fs::permissions(file.parent_path(), set ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
        return true;
    }
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = set ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

class DataFolderWipeTest : public LoopbackApiFixture {
protected:
    void SetUp() override {
        LoopbackApiFixture::SetUp();
        char pattern[] = "/tmp/badminton-wipe-XXXXXX";
        base = mkdtemp(pattern);
        folder = base / "data";
        outside = base / "outside";
        fs::create_directories(folder / "sub" / "deeper");
        fs::create_directories(outside);
        device.dataFolder = folder.string();
        sqlite = std::make_unique<platform::SqliteKeyValueStore>((folder / "settings.sqlite").string());
        platform::Services::SetStore(sqlite.get());
    }

    void TearDown() override {
        if (locked) MakeUndeletable(*locked, false);
        platform::Services::SetStore(&store);
        sqlite.reset();
        fs::remove_all(base);
        LoopbackApiFixture::TearDown();
    }

    bool WipeAndRegister() {
        UsedTakeover::DeleteAll();
        return FramesUntil([] { return !SaveData::GenerateId().empty(); });
    }

    fs::path base, folder, outside;
    std::optional<fs::path> locked;
    std::unique_ptr<platform::SqliteKeyValueStore> sqlite;
};

TEST_F(DataFolderWipeTest, EmptiesTheFolderButKeepsTheStoreAndWhatLinksPointAt) {
    SaveData::SetGenerateId("gen-old");
    SaveData::SetCoin(5);
    QM::TakeoverCustom::SetUid("uid");
    ASSERT_TRUE(sqlite->Save());
    Touch(folder / "cache.bin");
    Touch(folder / "sub" / "deeper" / "replay.dat");
    Touch(outside / "precious.txt");
    fs::create_symlink(outside / "precious.txt", folder / "link-to-file");
    fs::create_directory_symlink(outside, folder / "sub" / "link-to-folder");

    ASSERT_TRUE(WipeAndRegister());
    EXPECT_FALSE(fs::exists(folder / "cache.bin"));
    EXPECT_FALSE(fs::exists(folder / "sub" / "deeper" / "replay.dat"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link-to-file")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "sub" / "link-to-folder")));
    EXPECT_TRUE(fs::exists(outside / "precious.txt")) << "a link is removed, never followed";
    EXPECT_TRUE(fs::exists(folder / "settings.sqlite"));

    // The store on disk holds only what came after the wipe: the new player's id.
    const std::string newId = SaveData::GenerateId();
    EXPECT_NE(newId, "gen-old");
    platform::Services::SetStore(&store);
    sqlite.reset();
    sqlite = std::make_unique<platform::SqliteKeyValueStore>((folder / "settings.sqlite").string());
    EXPECT_EQ(sqlite->GetString(QM::User::GenerateIdKey), newId);
    EXPECT_FALSE(sqlite->HasKey(QM::TakeoverCustom::UidKey));
    EXPECT_FALSE(sqlite->HasKey("CoinSave"));
    EXPECT_TRUE(sqlite->MovedAsidePath().empty());
}

TEST_F(DataFolderWipeTest, AnUndeletableFileIsLoggedAndRegistrationStillRuns) {
    const fs::path file = folder / "sub" / "stuck.dat";
    Touch(file);
    Touch(folder / "loose.dat");
    if (!MakeUndeletable(file, true)) GTEST_SKIP() << "this machine cannot make an undeletable file";
    locked = file;
    ASSERT_TRUE(WipeAndRegister());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder / "loose.dat"));
    EXPECT_TRUE(log.ContainsError("DataFolder: cannot delete \"stuck.dat\""));
    EXPECT_TRUE(log.ContainsError("1 files could not be deleted"));
    EXPECT_EQ(server.Journal("User/Register").size(), 1u);
}

TEST_F(DataFolderWipeTest, RefusesFoldersItMustNeverEmpty) {
    for (const std::string& root : {std::string(), std::string("/"), std::string("/.."), std::string(getenv("HOME") ? getenv("HOME") : "/")}) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(platform::DataFolder::DeleteAll(root).refused);
    }
    EXPECT_FALSE(platform::DataFolder::DeleteAll(folder.string()).refused);
}

}  // namespace
