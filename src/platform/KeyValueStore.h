#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class ValueKind { Int = 0, Float = 1, Text = 2 };

// The settings store: integers, floats and texts by key. Reads and writes touch an in-memory
// table; only Save() makes the changes durable, all of them at once.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    // An absent key gives the default; an entry of another kind gives the default and an error line.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // The kind of the stored entry; none when the key is absent.
    std::optional<ValueKind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t EntryCount() const { return entries_.size(); }

    // Writes every change since the last save in one step. False when it could not be written
    // (the changes stay pending and the next save tries again).
    bool Save();
    bool HasUnsavedChanges() const { return wiped_ || !dirty_.empty(); }

protected:
    struct PendingChanges {
        bool wipeFirst;
        // Key → new value, or monostate-like absence for a deleted key.
        std::map<std::string, const Value*, std::less<>> changes;
    };
    virtual bool Persist(const PendingChanges& pending) = 0;
    // For loading from disk without marking entries as changed.
    void LoadEntry(std::string key, Value value);

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue, ValueKind kind) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> entries_;
    std::set<std::string, std::less<>> dirty_;
    bool wiped_ = false;
};

// An in-memory store for tests; counts its saves.
class MemoryKeyValueStore : public KeyValueStore {
public:
    int SaveCount() const { return saveCount_; }
    void SetFailSaves(bool fail) { failSaves_ = fail; }

protected:
    bool Persist(const PendingChanges& pending) override;

private:
    int saveCount_ = 0;
    bool failSaves_ = false;
};

const char* ValueKindName(ValueKind kind);

}  // namespace platform
