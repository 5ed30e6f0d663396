/*
 * Keeps the registered scenes and carries out their loads in two steps. A request only records
 * which entry to load; the host's frame phases later call RunAsyncPhase and RunPendingLoad, and
 * both end in LoadNow. That destroys the old scene's objects, runs the builder and then tells the
 * listeners. Builders and listeners may call back into this class, so state is cleared or copied
 * before they run.
 */
#include "platform/SceneSystem.h"

#include <exception>

#include "platform/Guarded.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace platform {

void SceneSystem::Register(std::string name, int buildIndex, SceneManager::Builder builder) {
    for (auto& e : entries_) {
        if (e.info.name == name || e.info.buildIndex == buildIndex) {
            // Two scenes on one build index: the earlier one could no longer be loaded by name.
            if (e.info.name != name)
                Log::Error("Scene '" + name + "' takes build index " + std::to_string(buildIndex) + " from '" + e.info.name + "'");
            // Replacing in place keeps the positions in pending_ and asyncEntry_ valid; a load
            // already requested for this slot will build the new scene.
            e = Entry{{std::move(name), buildIndex}, std::move(builder)};
            return;
        }
    }
    entries_.push_back(Entry{{std::move(name), buildIndex}, std::move(builder)});
}

const SceneSystem::Entry* SceneSystem::FindByName(std::string_view name) const {
    int i = IndexOfName(name);
    // The pointer is good only until entries_ next grows.
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)];
}

int SceneSystem::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].info.name == name) return static_cast<int>(i);
    }
    return -1;
}

int SceneSystem::IndexOfBuildIndex(int buildIndex) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].info.buildIndex == buildIndex) return static_cast<int>(i);
    }
    return -1;
}

void SceneSystem::RequestLoad(std::string_view name) {
    int i = IndexOfName(name);
    if (i < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // A later request before the load runs overwrites this one, so the last scene asked for wins.
    pending_ = i;
}

void SceneSystem::RequestLoad(int buildIndex) {
    int i = IndexOfBuildIndex(buildIndex);
    if (i < 0) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
        return;
    }
    pending_ = i;
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestLoadAsync(std::string_view name) {
    // Built by appending: g++ 12 at -O3 misreads "'" + std::string(name) as an overlapping copy.
    std::string what(1, '\'');
    what.append(name).push_back('\'');
    return StartAsync(IndexOfName(name), what);
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestLoadAsync(int buildIndex) {
    return StartAsync(IndexOfBuildIndex(buildIndex), "with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneSystem::StartAsync(int entry, const std::string& what) {
    if (entry < 0) {
        Log::Error("Scene " + what + " couldn't be loaded because it is not registered");
        return nullptr;
    }
    if (asyncOp_) {
        // One asynchronous load at a time: the newer one replaces the one not yet activated.
        Log::Info("Scene " + what + " replaces the asynchronous load of '" +
                  entries_[static_cast<std::size_t>(asyncEntry_)].info.name + "'");
    }
    // A replaced operation is simply let go: whoever still holds it sees its last progress and
    // IsDone stays false.
    asyncEntry_ = entry;
    asyncOp_ = std::make_shared<AsyncOperation>();
    return asyncOp_;
}

void SceneSystem::RunAsyncPhase() {
    if (!asyncOp_) return;
    if (asyncOp_->progress_ < 0.9f) asyncOp_->progress_ = 0.9f;
    // While activation is held back the operation stays at 0.9 and is tested again in the next
    // phase.
    if (!asyncOp_->allowActivation_) return;
    // Taken out of the members before loading, so a builder or listener can start another
    // asynchronous load without this one wiping it afterwards.
    auto op = std::move(asyncOp_);
    int entry = asyncEntry_;
    asyncEntry_ = -1;
    LoadNow(entry);
    op->progress_ = 1.0f;
    op->done_ = true;
}

void SceneSystem::RunPendingLoad() {
    if (pending_ < 0) return;
    int entry = pending_;
    // Cleared first, so a LoadScene made during the load stays pending for the next call.
    pending_ = -1;
    LoadNow(entry);
}

void SceneSystem::LoadNow(int entryIndex) {
    host_.DestroySceneObjects();
    // Copy: a builder may register scenes.
    Entry entry = entries_[static_cast<std::size_t>(entryIndex)];
    // Set before the builder runs, so a builder asking for the active scene already gets the new
    // one.
    active_ = entry.info;
    host_.BeginBuild();
    if (entry.builder) Guarded(entry.builder, [&] { return "Building scene '" + entry.info.name + "'"; });
    host_.EndBuild();
    // Indexed, with the size read anew on each pass, because a listener may add others and so
    // reallocate the vector. Those added are called for this load too.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].fn) continue;
        // Runs a copy, since a listener that removes itself clears the stored function while it is
        // still executing.
        auto fn = listeners_[i].fn;
        Guarded([&] { fn(active_); }, [] { return "A scene-loaded listener"; });
    }
    // Removed listeners are erased only now, when no loop position can shift.
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

int SceneSystem::AddListener(SceneManager::LoadedListener listener) {
    int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SceneSystem::RemoveListener(int id) {
    for (auto& l : listeners_) {
        // Only emptied here, so a listener removed by an earlier one during a load is skipped in
        // that same load.
        if (l.id == id) l.fn = nullptr;
    }
}

}  // namespace platform
