#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// The components one frame phase calls, kept in creation order as they join and leave, so a
// frame touches only those with work in the phase. A walk stays exact while its own calls add
// or remove entries: an entry added ahead of the walk is reached in the same walk, one added
// behind it waits for the next, a removed one is not reached.
class FrameCallList {
public:
    void Reserve(std::size_t capacity) {
        orders_.reserve(capacity);
        components_.reserve(capacity);
    }
    // order: the component's place in creation order (unique, rising). Adding twice is a no-op.
    void Add(Component& component, std::uint64_t order);
    // Removing an entry that is not in the list is a no-op.
    void Remove(std::uint64_t order);
    std::size_t Size() const { return components_.size(); }

    // Calls fn(component) for each entry in order. Not re-entrant.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (cursor_ = 0; cursor_ < components_.size();) fn(*components_[cursor_++]);
        cursor_ = 0;
    }

private:
    std::size_t LowerBound(std::uint64_t order) const;

    // Side by side, so a walk reads only the components.
    std::vector<std::uint64_t> orders_;
    std::vector<Component*> components_;
    // Next index of the running walk; 0 between walks, so no edit moves it then.
    std::size_t cursor_ = 0;
};

}  // namespace platform
