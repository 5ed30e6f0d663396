/*
 * Checks text and stream access to files below the device's data folder. Each test gets its own
 * temporary folder as that data folder, calls FileExtensions, and then looks at the disk through
 * the two plain stream helpers, so that a mistake shared by its reader and writer can't hide. The
 * folder has to be in place before the first path is asked for, because the base path is kept from
 * then on. Failures are checked through the null stream, the log and what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/FileExtensions.h"
#include "support/GameTestFixture.h"

namespace {

namespace fs = std::filesystem;
using QM::FileExtensions;

// Binary mode keeps the bytes as they are. A file that can't be opened also gives an empty string,
// so absence has to be checked with fs::exists.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folder must exist already; an ofstream doesn't create one.
void WriteRaw(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The base folder is a fresh temporary folder of the device's data.
class FileExtensionsTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The test's name keeps the tests apart, and the removal below clears what an earlier run
        // may have left under the same name.
        base = fs::temp_directory_path() /
               ("file-extensions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        device.dataFolder = base.string();
    }
    void TearDown() override {
        fs::remove_all(base);
        GameTestFixture::TearDown();
    }

    fs::path base;
};

TEST_F(FileExtensionsTest, TheBaseIsTheDataFolderAndTxtIsAddedOnce) {
    EXPECT_EQ(FileExtensions::BasePath(), base.string());
    EXPECT_EQ(FileExtensions::FullPath("log"), base.string() + "/log.txt");
    EXPECT_EQ(FileExtensions::FullPath("log.txt"), base.string() + "/log.txt");
    // The ending isn't added to a name that has .txt anywhere in it, so a.txt.bak stays as it is.
    EXPECT_EQ(FileExtensions::FullPath("a.txt.bak"), base.string() + "/a.txt.bak");
    // Kept from the first use for the run.
    device.dataFolder = "/elsewhere";
    EXPECT_EQ(FileExtensions::BasePath(), base.string());
}

TEST_F(FileExtensionsTest, WritingReplacesTheWholeFileAndReadingGivesItBack) {
    FileExtensions::WriteTextFile("log", "first text, the longer one");
    EXPECT_EQ(Contents(base / "log.txt"), "first text, the longer one");
    EXPECT_TRUE(log.Contains("FileExtensions.WriteTextFile(string path, string text) Path : " + base.string() +
                             "/log.txt"));

    // The new text is shorter than the old one, so any tail left from the old content would show
    // up.
    FileExtensions::WriteTextFile("log", "second");
    EXPECT_EQ(Contents(base / "log.txt"), "second") << "an existing file is replaced, not appended to";
    EXPECT_EQ(FileExtensions::ReadTextFile("log"), "second");
    EXPECT_TRUE(log.Contains("FileExtensions.ReadTextFile(string path) Path : " + base.string() + "/log.txt"));

    FileExtensions::WriteTextFile("a.txt.bak", "kept name");
    EXPECT_EQ(Contents(base / "a.txt.bak"), "kept name");
    EXPECT_FALSE(fs::exists(base / "a.txt.bak.txt"));

    // Into a folder that does not exist yet.
    FileExtensions::WriteTextFile("deep/er/notes", "日本語");
    // Reading with the ending spelled out reaches the file written without it, and the non-ASCII
    // text comes back unchanged.
    EXPECT_EQ(FileExtensions::ReadTextFile("deep/er/notes.txt"), "日本語");
}

TEST_F(FileExtensionsTest, AnAbsentFileReadsEmpty) {
    EXPECT_EQ(FileExtensions::ReadTextFile("never-written"), "");
    EXPECT_FALSE(fs::exists(base / "never-written.txt"));
    EXPECT_FALSE(log.ContainsError("never-written"));
}

TEST_F(FileExtensionsTest, CreatingWithAndWithoutForce) {
    EXPECT_EQ(FileExtensions::CreateFile(""), nullptr);

    const fs::path file = base / "made" / "file.dat";
    auto created = FileExtensions::CreateFile(file.string(), false);
    ASSERT_NE(created, nullptr) << "a missing file is created, with its folder, also without force";
    *created << "abc";
    // Destroying the stream flushes and closes the file; before that, Contents might not see the
    // text yet.
    created.reset();
    EXPECT_EQ(Contents(file), "abc");

    // Without force the existing file is opened as it is.
    auto opened = FileExtensions::CreateFile(file.string(), false);
    ASSERT_NE(opened, nullptr);
    std::string read;
    *opened >> read;
    EXPECT_EQ(read, "abc");
    opened.reset();
    EXPECT_EQ(Contents(file), "abc");

    // With force (also the one-argument form) it starts empty.
    WriteRaw(file, "old content");
    auto forced = FileExtensions::CreateFile(file.string());
    ASSERT_NE(forced, nullptr);
    // Nothing was written through this stream, so it is the opening itself that emptied the file.
    forced.reset();
    EXPECT_EQ(Contents(file), "");
}

TEST_F(FileExtensionsTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file stands where the folder should be.
    WriteRaw(base / "blocker", "x");
    const std::string path = (base / "blocker" / "inside.txt").string();
    EXPECT_EQ(FileExtensions::CreateFile(path), nullptr);
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    const std::string& report = lines.back().text;
    EXPECT_EQ(lines.back().level, platform::LogLevel::Information);
    // rfind with position 0 tests for a prefix. The exception's own wording follows it and differs
    // between systems, so it isn't compared.
    EXPECT_EQ(report.rfind("フォルダ作成失敗\nPath : " + path + "\nException : ", 0), 0u) << report;
    EXPECT_NE(report.find("\nパーミッションを許可していない可能性があります\nOtherSettingsのWriteAccessがExternal(SDCard)になっていない可能性があります"),
              std::string::npos);

    // The text writer stops there and writes nothing.
    FileExtensions::WriteTextFile("blocker/inside", "text");
    EXPECT_FALSE(fs::is_directory(base / "blocker"));
}

}  // namespace
