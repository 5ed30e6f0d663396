/*
 * Declares the scene state that a host owns and the phases through which it is driven. Requests
 * store a position in the entry list, one slot for ordinary loads and one for asynchronous ones,
 * and the phase methods consume them. The two slots are independent, so both kinds of load can
 * wait at once.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneManager.h"

namespace platform {

class Host;

// The host's scene registry, pending loads and scene-loaded listeners (SceneManager's state).
class SceneSystem {
public:
    // Keeps a reference, so the host must outlive this object.
    explicit SceneSystem(Host& host) : host_(host) {}

    void Register(std::string name, int buildIndex, SceneManager::Builder builder);
    bool IsRegistered(std::string_view name) const { return FindByName(name) != nullptr; }
    int Count() const { return static_cast<int>(entries_.size()); }

    void RequestLoad(std::string_view name);
    void RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);

    // The reference shows the next scene after a load; copy it to remember the old one.
    const SceneInfo& Active() const { return active_; }
    int AddListener(SceneManager::LoadedListener listener);
    void RemoveListener(int id);

    // Frame phases, called by the host.
    void RunAsyncPhase();
    void RunPendingLoad();
    bool HasPendingLoad() const { return pending_ >= 0; }

private:
    struct Entry {
        SceneInfo info;
        SceneManager::Builder builder;
    };
    // An empty fn marks a removed listener that awaits erasure.
    struct Listener {
        int id;
        SceneManager::LoadedListener fn;
    };
    const Entry* FindByName(std::string_view name) const;
    int IndexOfName(std::string_view name) const;
    int IndexOfBuildIndex(int buildIndex) const;
    std::shared_ptr<AsyncOperation> StartAsync(int entry, const std::string& what);
    void LoadNow(int entry);

    Host& host_;
    // Positions in entries_ (entries are only ever replaced in place or appended).
    std::vector<Entry> entries_;
    int pending_ = -1;
    // Meaningful only while asyncOp_ is set.
    int asyncEntry_ = -1;
    std::shared_ptr<AsyncOperation> asyncOp_;
    SceneInfo active_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace platform
