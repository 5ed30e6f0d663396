/*
 * Creates, writes and reads text files under the device's data folder. WriteTextFile and
 * ReadTextFile turn a short name into a full path with FullPath; writing goes through CreateFile,
 * which makes missing folders and replaces an old file. Failures are logged and come back as a
 * null stream or an empty text, not as an error code.
 */
#include "data/FileExtensions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace QM {

namespace {

// Filled on the first BasePath call and cleared with the static state, so the next call asks the
// device again.
std::optional<std::string> g_basePath;

const bool kStaticsRegistered = platform::StaticState::Register([] { g_basePath.reset(); });

// One information line per failure, with the hints the player's support needs.
void Report(std::string_view title, std::string_view path, std::string_view error) {
    platform::Log::Info(std::string(title) + "\nPath : " + std::string(path) + "\nException : " +
                        std::string(error) +
                        "\nパーミッションを許可していない可能性があります\nOtherSettingsのWriteAccessがExternal(SDCard)"
                        "になっていない可能性があります");
}

std::string ErrnoText() { return std::strerror(errno); }

// A new, empty file open for reading and writing.
std::unique_ptr<std::fstream> NewFile(const std::filesystem::path& file, std::string_view path) {
    // Cleared first so that the reported text cannot come from an earlier, unrelated failure.
    errno = 0;
    // Opening for both reading and writing creates a missing file only when trunc is given.
    auto stream = std::make_unique<std::fstream>(file, std::ios::in | std::ios::out | std::ios::trunc);
    if (!stream->is_open()) {
        Report("ファイル作成失敗", path, ErrnoText());
        return nullptr;
    }
    return stream;
}

}  // namespace

const std::string& FileExtensions::BasePath() {
    (void)kStaticsRegistered;
    if (!g_basePath) g_basePath = platform::Services::Device().dataFolder;
    return *g_basePath;
}

// Without the flag an existing file is replaced.
std::unique_ptr<std::fstream> FileExtensions::CreateFile(std::string_view path) { return CreateFile(path, true); }

std::unique_ptr<std::fstream> FileExtensions::CreateFile(std::string_view path, bool force) {
    if (path.empty()) return nullptr;
    const std::filesystem::path file{std::string(path)};
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            Report("フォルダ作成失敗", path, error.message());
            return nullptr;
        }
    }
    if (!std::filesystem::exists(file, error)) return NewFile(file, path);
    // With force the old file is deleted and an empty one made; a failed delete ends here with
    // null.
    if (force) {
        std::filesystem::remove(file, error);
        if (error) {
            Report("ファイル削除失敗", path, error.message());
            return nullptr;
        }
        return NewFile(file, path);
    }
    errno = 0;
    // Without force the existing file is opened with its contents kept, positioned at the start.
    auto stream = std::make_unique<std::fstream>(file, std::ios::in | std::ios::out);
    if (!stream->is_open()) {
        platform::Log::Info("ファイルオープン");
        return nullptr;
    }
    return stream;
}

std::string FileExtensions::FullPath(std::string_view path) {
    std::string full = BasePath() + "/" + std::string(path);
    // "score" becomes "score.txt" under the base folder, while "score.txt" is left as it is.
    if (full.find(".txt") == std::string::npos) full += ".txt";
    return full;
}

void FileExtensions::WriteTextFile(std::string_view path, std::string_view text) {
    const std::string full = FullPath(path);
    platform::Log::Info("FileExtensions.WriteTextFile(string path, string text) Path : " + full);
    // This call makes the folders and an empty file; the text itself is written through a second
    // stream.
    std::unique_ptr<std::fstream> created = CreateFile(full);
    if (!created) return;
    // Closed before the same file is opened again for writing.
    created->close();
    // Binary mode keeps line ends exactly as given, and ReadTextFile reads them back the same way.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only at that
    // point.
    out.close();
    // Nobody waits on the result: a failed write is told in the log rather than lost silently.
    if (!out) platform::Log::Error("FileExtensions.WriteTextFile: could not write " + full);
}

std::string FileExtensions::ReadTextFile(std::string_view path) {
    const std::string full = FullPath(path);
    platform::Log::Info("FileExtensions.ReadTextFile(string path) Path : " + full);
    std::error_code error;
    // A file not yet written is a normal case and gives an empty text without an error line.
    // Callers cannot tell it from an empty file.
    if (!std::filesystem::exists(full, error)) return {};
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        platform::Log::Error("FileExtensions.ReadTextFile: could not open " + full);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    platform::Log::Info(text.str());
    return text.str();
}

}  // namespace QM
