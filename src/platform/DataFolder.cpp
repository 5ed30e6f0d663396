/*
 * Empties a folder of its files in two passes, after checking that the folder is one it may empty.
 * The first pass lists the files and the second deletes those not kept, so the walk isn't
 * disturbed by deletions. Failures on single files are counted and logged without ending the run.
 */
#include "platform/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Resolves links and dots as far as the path exists, so different spellings of one place compare
// equal; if that fails, the path is only tidied as text.
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::weakly_canonical(path, ec);
    if (ec) absolute = fs::absolute(path, ec).lexically_normal();
    return absolute;
}

bool Refused(const std::string& root) {
    if (root.empty()) return true;
    // Compared in normal form, so "/usr/.." becomes "/" and is refused too.
    const fs::path folder = Normal(root);
    if (folder == folder.root_path()) return true;
    if (const char* home = std::getenv("HOME"); home && *home && folder == Normal(home)) return true;
    return false;
}

int g_clearCount = 0;

}  // namespace

DataFolder::Result DataFolder::DeleteAll(const std::string& root, const std::vector<std::string>& keep) {
    Result result;
    if (Refused(root)) {
        Log::Error("DataFolder: refusing to empty \"" + root + "\"");
        result.refused = true;
        return result;
    }
    std::vector<fs::path> kept;
    for (const auto& path : keep) kept.push_back(Normal(path));

    std::error_code ec;
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    // A missing folder also ends here, with both counts 0 and refused still false.
    if (ec) {
        Log::Error("DataFolder: cannot list \"" + root + "\": " + ec.message());
        return result;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            Log::Error("DataFolder: listing stopped: " + ec.message());
            break;
        }
        std::error_code statusError;
        // Looks at the link itself, so a link to a folder isn't taken for a folder and gets listed
        // for deletion.
        const auto status = it->symlink_status(statusError);
        if (statusError || fs::is_directory(status)) continue;
        files.push_back(it->path());
    }
    for (const auto& file : files) {
        // A link is compared by its own place, never by where it points.
        const fs::path place = Normal(file.parent_path()) / file.filename();
        if (std::find(kept.begin(), kept.end(), place) != kept.end()) continue;
        std::error_code removeError;
        // remove gives false without an error when the file no longer exists; that counts as
        // failed and is logged as "gone".
        if (fs::remove(file, removeError) && !removeError) {
            ++result.deleted;
        } else {
            ++result.failed;
            Log::Error("DataFolder: cannot delete \"" + file.filename().string() + "\": " +
                       (removeError ? removeError.message() : std::string("gone")));
        }
    }
    return result;
}

bool Caching::ClearCache() {
    ++g_clearCount;
    return true;
}

int Caching::ClearCount() { return g_clearCount; }

}  // namespace platform
