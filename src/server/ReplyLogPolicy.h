#pragma once

#include <vector>

namespace QM3::Mvc::Core {

// How the request layer shows a reply of type T in its log text. A reply that carries a
// secret names the positions that lead to it (one index per nesting level); that text is
// shown masked, never whole. A reply whose body must not be logged at all turns ShowJson off.
template <typename T>
struct ReplyLogPolicy {
    static constexpr bool ShowJson = true;
    static std::vector<int> SecretPath() { return {}; }
};

}  // namespace QM3::Mvc::Core
