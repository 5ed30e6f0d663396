/*
 * Stores and finds named resources in the current host's registry, and builds object trees from
 * templates. Public calls fetch the registry first and give up with a logged error when no host is
 * running. Templates and typed assets come from memory alone, while text is looked up among
 * registered texts first and then in files under the asset folder. Failed lookups are logged and
 * return null or an empty optional.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Guarded.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/ResourceRegistry.h"

namespace platform {
namespace {

ResourceRegistry* Registry(const char* what) {
    Host* host = Host::Current();
    if (!host) {
        Log::Error(std::string("Resources::") + what + ": no host is running");
        return nullptr;
    }
    return &host->GetResources();
}

void LogMissing(std::string_view path) { Log::Error("Resources: nothing is stored at '" + std::string(path) + "'"); }

// Resource paths are relative and stay inside the asset folder.
bool SafeRelativePath(std::string_view path) {
    // Both slash forms are refused at the front, whatever the platform's own separator is.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        // Any ".." segment is refused, even in "a/../b", which would end up inside the folder.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a failed check without throwing. A directory is not a
    // regular file, so LoadText goes on to the next extension.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file gives an empty string, which LoadText still counts as found.
    return out.str();
}

}  // namespace

GameObject* Prefab::Instantiate(Transform* parent) const {
    Host* host = Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    GameObject* root = host->CreateObject(name_ + "(Clone)", parent);
    // The root exists before the builder runs; without a builder it is returned bare. EndBuild has
    // to follow to close the build opened above.
    if (builder_) Guarded([&] { builder_(*root); }, [&] { return "Building template '" + name_ + "'"; });
    host->EndBuild();
    return root;
}

void Resources::RegisterTemplate(const std::string& path, Prefab::Builder builder) {
    auto* r = Registry("RegisterTemplate");
    if (!r) return;
    auto slash = path.find_last_of('/');
    // "ui/Button" gives "Button"; a path without a slash is its own name.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Registering a path again destroys the earlier Prefab, so pointers from LoadTemplate last
    // only until then.
    r->templates[path] = std::make_unique<Prefab>(std::move(name), std::move(builder));
}

const Prefab* Resources::LoadTemplate(std::string_view path) {
    auto* r = Registry("LoadTemplate");
    if (!r) return nullptr;
    auto it = r->templates.find(path);
    if (it == r->templates.end()) {
        LogMissing(path);
        return nullptr;
    }
    return it->second.get();
}

void Resources::RegisterAny(const std::string& path, std::type_index type, std::shared_ptr<const void> asset) {
    // Asset has no default constructor because type_index has none, so operator[] could not be
    // used here.
    if (auto* r = Registry("Register")) r->assets.insert_or_assign(path, ResourceRegistry::Asset{type, std::move(asset)});
}

std::shared_ptr<const void> Resources::LoadAny(std::string_view path, std::type_index type, const char* typeName) {
    auto* r = Registry("Load");
    if (!r) return nullptr;
    auto it = r->assets.find(path);
    if (it == r->assets.end()) {
        LogMissing(path);
        return nullptr;
    }
    // The match is exact: an asset registered as a derived type cannot be loaded as its base,
    // because the cast back from void needs the same type.
    if (it->second.type != type) {
        Log::Error("Resources: '" + std::string(path) + "' is not a " + typeName);
        return nullptr;
    }
    return it->second.value;
}

void Resources::RegisterText(const std::string& path, std::string text) {
    if (auto* r = Registry("RegisterText")) r->texts[path] = std::move(text);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto* r = Registry("LoadText");
    if (!r) return std::nullopt;
    // Registered text wins over a file and is found before the path check, so its key need not be
    // a valid relative path.
    if (auto it = r->texts.find(path); it != r->texts.end()) return it->second;
    if (!SafeRelativePath(path)) {
        Log::Error("Resources: '" + std::string(path) + "' is not a path inside the asset folder");
        return std::nullopt;
    }
    // With no asset folder set, no file is tried; the path would otherwise resolve against the
    // working directory.
    if (!r->AssetFolder().empty()) {
        std::filesystem::path base = std::filesystem::path(r->AssetFolder()) / std::string(path);
        for (const char* ext : {"", ".json", ".txt"}) {
            std::filesystem::path file = base;
            // Appends to the file name without a separator: "cfg/a" is tried as "cfg/a",
            // "cfg/a.json" and "cfg/a.txt", and the first readable one is returned.
            file += ext;
            if (auto text = ReadFile(file)) return text;
        }
    }
    LogMissing(path);
    return std::nullopt;
}

}  // namespace platform
