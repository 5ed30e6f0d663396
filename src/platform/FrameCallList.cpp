#include "platform/FrameCallList.h"

#include <algorithm>

namespace platform {

std::size_t FrameCallList::LowerBound(std::uint64_t order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void FrameCallList::Add(Component& component, std::uint64_t order) {
    const std::size_t at = LowerBound(order);
    if (at < entries_.size() && entries_[at].order == order) return;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, &component});
    if (at < cursor_) ++cursor_;
}

void FrameCallList::Remove(std::uint64_t order) {
    const std::size_t at = LowerBound(order);
    if (at >= entries_.size() || entries_[at].order != order) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < cursor_) --cursor_;
}

}  // namespace platform
