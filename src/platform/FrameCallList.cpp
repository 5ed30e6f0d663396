/*
 * Keeps two parallel vectors sorted by order through binary search, and shifts a running walk's
 * cursor when an edit falls behind it.
 */
#include "platform/FrameCallList.h"

#include <algorithm>

namespace platform {

std::size_t FrameCallList::LowerBound(std::uint64_t order) const {
    return static_cast<std::size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
}

void FrameCallList::Add(Component& component, std::uint64_t order) {
    const std::size_t at = LowerBound(order);
    if (at < orders_.size() && orders_[at] == order) return;
    orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(at), order);
    components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(at), &component);
    // With cursor 3 and an insert at 1, the next entry moves to 4.
    if (at < cursor_) ++cursor_;
}

void FrameCallList::Remove(std::uint64_t order) {
    const std::size_t at = LowerBound(order);
    if (at >= orders_.size() || orders_[at] != order) return;
    orders_.erase(orders_.begin() + static_cast<std::ptrdiff_t>(at));
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(at));
    // The walk's cursor is already past the running entry, so self-removal steps it back to the
    // entry that follows.
    if (at < cursor_) --cursor_;
}

}  // namespace platform
