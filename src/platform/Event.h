#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of callbacks a control or component raises (a click, a value change, a touch).
// Listeners set up with the scene are persistent; those added while the game runs are not,
// and RemoveAllListeners removes only those. Invoke calls the persistent ones first, then
// the others, each in the order added; listeners added or removed meanwhile take effect on
// the next Invoke.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) { return Add(std::move(listener), false); }
    int AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }
    void RemoveListener(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { std::erase_if(entries_, [](const Entry& e) { return !e.persistent; }); }
    int PersistentCount() const { return Count(true); }
    int RuntimeCount() const { return Count(false); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (bool persistent : {true, false}) {
            for (const auto& e : snapshot) {
                if (e.persistent == persistent && e.fn) e.fn(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        bool persistent;
        Listener fn;
    };
    int Add(Listener listener, bool persistent) {
        int id = nextId_++;
        entries_.push_back({id, persistent, std::move(listener)});
        return id;
    }
    int Count(bool persistent) const {
        int n = 0;
        for (const auto& e : entries_) n += e.persistent == persistent ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace platform
