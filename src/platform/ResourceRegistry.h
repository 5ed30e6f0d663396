/*
 * Holds the path-keyed maps of templates, typed assets and texts that Resources reads and fills.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/Resources.h"

namespace platform {

// The host's named resources (Resources' state).
class ResourceRegistry {
public:
    explicit ResourceRegistry(std::string assetFolder) : assetFolder_(std::move(assetFolder)) {}

    // The void pointer has lost its type, so the type is kept beside it and compared before
    // Resources casts the value back.
    struct Asset {
        std::type_index type;
        std::shared_ptr<const void> value;
    };

    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> templates;
    std::map<std::string, Asset, std::less<>> assets;
    std::map<std::string, std::string, std::less<>> texts;
    const std::string& AssetFolder() const { return assetFolder_; }

private:
    std::string assetFolder_;
};

}  // namespace platform
