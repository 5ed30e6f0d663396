/*
 * Makes random version 4 identifiers from one shared 64-bit generator. g_mutex guards that
 * generator, so seeding and drawing may come from different threads, and a callback registered
 * with StaticState reseeds it from the random device.
 */
#include "platform/Guid.h"

#include <mutex>
#include <random>

#include "platform/StaticState.h"

namespace platform {

namespace {

std::mutex g_mutex;

// A function-local static is built on first use, so it is ready whichever static initialiser asks
// first.
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

const bool g_registered = StaticState::Register([] {
    std::lock_guard lock(g_mutex);
    Engine().seed(std::random_device{}());
});

}  // namespace

void Guid::Seed(std::uint64_t seed) {
    (void)g_registered;
    std::lock_guard lock(g_mutex);
    Engine().seed(seed);
}

Guid Guid::NewGuid() {
    Guid guid;
    {
        std::lock_guard lock(g_mutex);
        for (std::size_t i = 0; i < 16; i += 8) {
            const std::uint64_t bits = Engine()();
            // The lowest byte goes first: bits ending in 0x1234 put 0x34 in byte i and 0x12 in
            // byte i + 1.
            for (std::size_t k = 0; k < 8; ++k) guid.bytes_[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    // Keeps the low four random bits: 0xff becomes 0x4f.
    guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0f) | 0x40);  // version 4
    guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3f) | 0x80);  // variant 1
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Hex[bytes_[i] >> 4];
        text += Hex[bytes_[i] & 15];
    }
    return text;
}

}  // namespace platform
