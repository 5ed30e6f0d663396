#pragma once

#include <string>

namespace QM::Ad {

// An identifier per platform; the game reads the Android one.
struct AdId {
    std::string android;
    std::string iOS;

    const std::string& Id() const { return android; }
};

}  // namespace QM::Ad
