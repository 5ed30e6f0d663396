#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What identifies a loaded scene.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

// An asynchronous scene load. Loading takes one frame: in the next frame's scene phase the
// progress reaches 0.9; the scene is then activated (in that phase, or the first later one)
// as soon as activation is allowed, after which the progress is 1 and IsDone true.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneSystem;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
};

// Scenes of the game. Each scene is a builder function registered by name and build index
// (the folder that owns a scene registers it); loading replaces every object that is not
// kept across loads with what the builder makes. Loads run through the current host:
//   LoadScene        at the end of the frame (after the deferred destroys);
//   LoadSceneAsync   activated in the scene phase at the start of a later frame.
// The scene-loaded listeners run right after the new scene's objects are awake and enabled,
// before any of them starts. Unknown scenes are logged and change nothing.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const SceneInfo&)>;

    // Registering a name or index again replaces the earlier entry.
    static void Register(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view name);
    static int SceneCountInBuildSettings();

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Null when the scene is unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // The loaded scene; invalid (index -1, empty name) before the first load.
    static SceneInfo GetActiveScene();

    // Returns an id for RemoveSceneLoadedListener.
    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace platform
