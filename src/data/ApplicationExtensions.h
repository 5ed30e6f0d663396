#pragma once

#include <string_view>

namespace QM {

class ApplicationExtensions {
public:
    // Compares two dotted version texts number by number: 1 when target is newer than compare,
    // 0 when equal, -1 when older, -2 when any part of either is not a 32-bit integer. Every
    // part is read before any is compared, so "2.beta" is unreadable rather than newer than
    // "1.0", and a garbled server version never announces an update. Never throws.
    static int CompareVersion(std::string_view target, std::string_view compare);
};

}  // namespace QM
