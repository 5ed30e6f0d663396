/*
 * Makes, checks and keeps a 32-digit hexadecimal id, reusing the stored one while it is well
 * formed.
 */
#include "platform/InstallId.h"

#include <random>

#include "platform/Log.h"

namespace platform {

std::string InstallId::Make() {
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const std::uint32_t bits = device();
        // Takes four bits at a time from the top, so a word of 0x1f000000 gives "1f000000",
        // leading zeros included.
        for (int shift = 28; shift >= 0; shift -= 4) id += Hex[(bits >> shift) & 15u];
    }
    return id;
}

bool InstallId::IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string InstallId::Get(KeyValueStore& store) {
    std::string id = store.GetString(Key);
    if (IsWellFormed(id)) return id;
    // An empty text is replaced silently; only a malformed one is logged.
    if (!id.empty()) Log::Error("InstallId: the stored device id is not one; a new one is made");
    id = Make();
    // Written, not flushed: each caller keeps the id under its own key and flushes then.
    store.SetString(Key, id);
    return id;
}

}  // namespace platform
