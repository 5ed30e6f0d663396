/*
 * Passes typed reads and writes by key to the platform's store, asked for anew on each call, and
 * builds per-id keys and sums that don't wrap.
 */
#include "data/StoredValue.h"

#include <climits>

#include "platform/Services.h"

namespace stored_value {

int ReadInt(const char* key, int def) { return platform::Services::Store().GetInt(key, def); }
float ReadFloat(const char* key, float def) { return platform::Services::Store().GetFloat(key, def); }
std::string ReadText(const char* key, const char* def) { return platform::Services::Store().GetString(key, def); }
void WriteInt(const char* key, int value) { platform::Services::Store().SetInt(key, value); }
void WriteFloat(const char* key, float value) { platform::Services::Store().SetFloat(key, value); }
void WriteText(const char* key, std::string_view value) { platform::Services::Store().SetString(key, value); }

std::string FamilyKey(const char* prefix, int id) { return std::string(prefix) + std::to_string(id); }

int SaturatingAdd(int a, int b) {
    int result;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    // A sum of two ints can overflow only when both have the same sign, so the sign of b alone
    // tells which limit was passed.
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace stored_value
