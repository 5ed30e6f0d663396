#pragma once

#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

// What one stored value is: its name in the code, its store key, its kind and the value a
// fresh install reads.
struct StoredValueInfo {
    const char* name;
    const char* key;
    platform::ValueKind kind;
    int intDefault;
    float floatDefault;
    const char* textDefault;
};

using StoredType_Int = int;
using StoredType_Float = float;
using StoredType_Text = std::string;
using StoredParam_Int = int;
using StoredParam_Float = float;
using StoredParam_Text = std::string_view;

namespace stored_value {

inline constexpr platform::ValueKind Kind_Int = platform::ValueKind::Int;
inline constexpr platform::ValueKind Kind_Float = platform::ValueKind::Float;
inline constexpr platform::ValueKind Kind_Text = platform::ValueKind::Text;

constexpr int IntDefault(int v) { return v; }
constexpr int IntDefault(float) { return 0; }
constexpr int IntDefault(const char*) { return 0; }
constexpr float FloatDefault(float v) { return v; }
constexpr float FloatDefault(int v) { return static_cast<float>(v); }
constexpr float FloatDefault(const char*) { return 0.0f; }
constexpr const char* TextDefault(const char* v) { return v; }
constexpr const char* TextDefault(int) { return ""; }
constexpr const char* TextDefault(float) { return ""; }

int ReadInt(const char* key, int def);
float ReadFloat(const char* key, float def);
std::string ReadText(const char* key, const char* def);
void WriteInt(const char* key, int value);
void WriteFloat(const char* key, float value);
void WriteText(const char* key, std::string_view value);

inline int Read(const char* key, int def, StoredType_Int*) { return ReadInt(key, def); }
inline float Read(const char* key, float def, StoredType_Float*) { return ReadFloat(key, def); }
inline std::string Read(const char* key, const char* def, StoredType_Text*) { return ReadText(key, def); }
inline void Write(const char* key, int value) { WriteInt(key, value); }
inline void Write(const char* key, float value) { WriteFloat(key, value); }
inline void Write(const char* key, std::string_view value) { WriteText(key, value); }

// Reads the id-suffixed entry of a per-id family.
std::string FamilyKey(const char* prefix, int id);

// a + b clamped to the int range.
int SaturatingAdd(int a, int b);

// Raises a stored counter through its accessors: a count that would pass the integer range
// stays at its top instead of wrapping to a negative number.
inline void Raise(int (*read)(), void (*write)(int), int by = 1) { write(SaturatingAdd(read(), by)); }

}  // namespace stored_value

// Expands a table row into its StoredValueInfo.
#define STORED_VALUE_INFO(name, key, kind, def)                                                            \
    StoredValueInfo{#name, key, stored_value::Kind_##kind, stored_value::IntDefault(def),                 \
                    stored_value::FloatDefault(def), stored_value::TextDefault(def)},

// Defines the getter and setter of a table row on class cls.
#define STORED_VALUE_ACCESSORS(cls, name, key, kind, def)                                                  \
    StoredType_##kind cls::name() {                                                                        \
        return stored_value::Read(key, def, static_cast<StoredType_##kind*>(nullptr));                     \
    }                                                                                                      \
    void cls::Set##name(StoredParam_##kind value) { stored_value::Write(key, value); }
