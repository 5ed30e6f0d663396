/*
 * Keeps typed settings in entries_ and tracks what still has to reach durable storage. Puts and
 * deletes change the table at once and leave the key in dirty_, while a full wipe sets wiped_
 * instead. Save() turns both records into a PendingChanges for the subclass's Persist() and clears
 * them only once that reports success.
 */
#include "platform/KeyValueStore.h"

#include "platform/Log.h"

namespace platform {

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Text: return "text";
    }
    return "?";
}

// T must be one of the types Value holds; kind only names it in the error line. Nothing is
// converted: after SetFloat("a", 1.0f), GetInt("a", 7) logs the error and returns 7.
template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue, ValueKind kind) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    Log::Error("KeyValueStore: entry \"" + std::string(key) + "\" is not of kind " + ValueKindName(kind) +
               "; reading the default");
    return defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue, ValueKind::Int);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue, ValueKind::Float);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue), ValueKind::Text);
}

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<ValueKind> KeyValueStore::KindOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // Value holds int, float and text in the order of ValueKind.
    return static_cast<ValueKind>(it->second.index());
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    // The key is recorded although its entry is gone: that mismatch is how Save() recognizes a
    // deletion.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::DeleteAll() {
    entries_.clear();
    // The wipe covers all earlier changes, so only keys touched after it need listing.
    dirty_.clear();
    wiped_ = true;
}

bool KeyValueStore::Save() {
    PendingChanges pending{wiped_, {}};
    for (const auto& key : dirty_) {
        auto it = entries_.find(key);
        // Null marks a deleted key. Other pointers lead straight into entries_, so Persist() must
        // not keep them past the call.
        pending.changes.emplace(key, it == entries_.end() ? nullptr : &it->second);
    }
    if (!Persist(pending)) return false;
    dirty_.clear();
    wiped_ = false;
    return true;
}

void KeyValueStore::LoadEntry(std::string key, Value value) { entries_[std::move(key)] = std::move(value); }

bool MemoryKeyValueStore::Persist(const PendingChanges&) {
    // A refused save is not counted, and the base class keeps its changes pending.
    if (failSaves_) return false;
    ++saveCount_;
    return true;
}

}  // namespace platform
