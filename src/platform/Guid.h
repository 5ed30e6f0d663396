#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// A random 128-bit identifier (version 4). It draws from its own generator, never from the
// game's random source, so making one does not shift a seeded match.
class Guid {
public:
    static Guid NewGuid();
    // Tests fix the sequence; the static-state reset returns to an unpredictable one.
    static void Seed(std::uint64_t seed);

    // 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace platform
