/*
 * Checks that the memory store and the SQLite store read defaults, keep written values and refuse
 * to convert between kinds. The SQLite tests imitate a restart by closing one store at the end of
 * a block and opening another on the same path. What the second store sees is therefore what Save
 * put on disk. Tests that expect an error line create a LogCapture before the call that logs it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using platform::MemoryKeyValueStore;
using platform::SqliteKeyValueStore;

namespace {

// Owns a fresh directory for one test and deletes it with its contents. The tests declare it
// before their stores, so it is destroyed after them, once the database is closed.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kvstore-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, so a file system error does
        // not throw out of the destructor.
        fs::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (fs::path(path_) / name).string(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

TEST(MemoryKeyValueStore, ReadsDefaultsAndWrittenValuesOfEachKind) {
    MemoryKeyValueStore store;
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_EQ(store.GetFloat("b", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("c", "x"), "x");
    // Reading with a default must not create the entry.
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("a", -3);
    store.SetFloat("b", 2.25f);
    store.SetString("c", "日本語");
    EXPECT_EQ(store.GetInt("a", 7), -3);
    EXPECT_EQ(store.GetFloat("b", 0.5f), 2.25f);
    EXPECT_EQ(store.GetString("c", "x"), "日本語");
    store.DeleteKey("a");
    EXPECT_EQ(store.GetInt("a", 7), 7);
    store.DeleteAll();
    EXPECT_EQ(store.EntryCount(), 0u);
    // Sets and deletes leave the save count alone; it moves when Save is called.
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST(MemoryKeyValueStore, WrongKindReadsDefaultWithErrorLine) {
    platform::LogCapture log;
    MemoryKeyValueStore store;
    // The text would parse as a number, yet GetInt returns the default 4: kinds are never
    // converted, not even int to float as below.
    store.SetString("k", "12");
    EXPECT_EQ(store.GetInt("k", 4), 4);
    EXPECT_TRUE(log.ContainsError("\"k\" is not of kind int"));
    store.SetInt("f", 1);
    EXPECT_EQ(store.GetFloat("f", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("f", "d"), "d");
}

TEST(SqliteKeyValueStore, SavedValuesSurviveARestartUnsavedOnesDoNot) {
    TempFolder dir;
    const std::string path = dir.File("store.sqlite");
    {
        SqliteKeyValueStore store(path);
        store.SetInt("int", 42);
        store.SetFloat("float", 0.1f);
        store.SetString("text", "a=b&c d\n改行");
        ASSERT_TRUE(store.Save());
        // These two writes come after Save and are lost when the block ends, so closing a store
        // does not save it. The next block reads 42, not 43.
        store.SetInt("int", 43);
        store.SetInt("unsaved", 1);
    }
    {
        SqliteKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("int", 0), 42);
        // 0.1f has no exact binary form, so exact equality shows that the stored number returns to
        // the same float.
        EXPECT_EQ(store.GetFloat("float", 0), 0.1f);
        EXPECT_EQ(store.GetString("text", ""), "a=b&c d\n改行");
        EXPECT_FALSE(store.HasKey("unsaved"));
        store.DeleteKey("float");
        ASSERT_TRUE(store.Save());
    }
    {
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("float"));
        // The deletion and the new entry go out in one Save. The older "int" and "text" must
        // vanish and "after" must stay, which leaves a count of 1.
        store.DeleteAll();
        store.SetInt("after", 5);
        ASSERT_TRUE(store.Save());
    }
    SqliteKeyValueStore store(path);
    EXPECT_EQ(store.EntryCount(), 1u);
    EXPECT_EQ(store.GetInt("after", 0), 5);
}

TEST(SqliteKeyValueStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder dir;
    const std::string path = dir.File("store.sqlite");
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database file at all, just bytes that a crash could leave behind";
        // 37 is odd, so i * 37 runs through all 256 byte values before repeating, which gives
        // binary junk after the text.
        for (int i = 0; i < 2000; ++i) junk << static_cast<char>(i * 37);
    }
    // Taken after the stream has closed and flushed, and before the store puts a new file at this
    // path.
    const auto junkSize = fs::file_size(path);
    // The error is logged while the store is being constructed, so the capture has to exist first.
    platform::LogCapture log;
    SqliteKeyValueStore store(path);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.ContainsError("cannot be read"));
    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_TRUE(fs::exists(store.MovedAsidePath()));
    EXPECT_EQ(fs::file_size(store.MovedAsidePath()), junkSize);
    EXPECT_EQ(store.EntryCount(), 0u);
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
    // The first store is still open here, so the value must already be on disk after Save, not
    // waiting for a close.
    SqliteKeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
}

TEST(SqliteKeyValueStore, StoredEntryOfWrongKindReadsDefault) {
    TempFolder dir;
    const std::string path = dir.File("store.sqlite");
    {
        SqliteKeyValueStore store(path);
        store.SetString("CoinSave", "lots");
        ASSERT_TRUE(store.Save());
    }
    platform::LogCapture log;
    SqliteKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("CoinSave", 1000), 1000);
    EXPECT_TRUE(log.ContainsError("CoinSave"));
}

TEST(SqliteKeyValueStore, MissingFolderIsCreated) {
    TempFolder dir;
    const std::string path = dir.File("nested/deeper/store.sqlite");
    SqliteKeyValueStore store(path);
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(path));
}
