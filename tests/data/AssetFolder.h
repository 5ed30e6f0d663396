#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/TsvAsset.h"

namespace test_support {

// An empty asset folder of its own for one test; the game reads its assets from it while it lives.
class AssetFolder {
public:
    AssetFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("badminton-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        previous_ = TsvAsset::AssetFolder();
        TsvAsset::SetAssetFolder(path_.string());
    }
    ~AssetFolder() {
        TsvAsset::SetAssetFolder(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path path_;
    std::string previous_;
};

}  // namespace test_support
