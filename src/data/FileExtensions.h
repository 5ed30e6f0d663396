#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace QM {

// Whole text files under the game's own folder, for tools and diagnostics. Failures are
// reported in the log and give no stream or the empty text; nothing throws.
class FileExtensions {
public:
    // The folder that holds the files: the device's persistent data folder (this platform has no
    // external storage), taken on first use and kept for the run.
    static const std::string& BasePath();

    // CreateFile(path, true).
    static std::unique_ptr<std::fstream> CreateFile(std::string_view path);
    // Makes the file's folder when missing; a new file is created, an existing one replaced when
    // force is set and opened as it is otherwise. None for an empty path or on any failure.
    static std::unique_ptr<std::fstream> CreateFile(std::string_view path, bool force);

    // Writes text as the whole content of BasePath/path, ".txt" added unless the full path
    // already has it.
    static void WriteTextFile(std::string_view path, std::string_view text);
    // The whole text of BasePath/path (".txt" added as above); empty when the file is absent.
    static std::string ReadTextFile(std::string_view path);

    // The full path the two text operations use.
    static std::string FullPath(std::string_view path);
};

}  // namespace QM
