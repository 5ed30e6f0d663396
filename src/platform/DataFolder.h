#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The app's data folder as a whole: what a full reset of the player's data removes.
class DataFolder {
public:
    struct Result {
        bool refused = false;  // the folder was not one it may empty
        std::size_t deleted = 0;
        std::size_t failed = 0;
    };

    // Deletes every file under `root`, subfolders included, except the paths in `keep` (the
    // open store's files, which must be emptied through the store itself). Symbolic links are
    // removed as links and never followed, so nothing outside the folder is touched; folders
    // themselves stay. An empty root, "/" and the home folder are refused. A file that cannot
    // be deleted is logged and skipped.
    static Result DeleteAll(const std::string& root, const std::vector<std::string>& keep = {});
};

// The host's cache of downloaded content. This host downloads no content bundles, so there is
// nothing to drop; the call is kept so a full reset reads as it does on every host.
class Caching {
public:
    static bool ClearCache();
    static int ClearCount();
};

}  // namespace platform
