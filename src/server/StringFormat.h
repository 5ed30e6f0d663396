#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/MessagePackSerializer.h"

// The text form of a record, for keeping one as a stored value: its MessagePack bytes,
// compressed as a raw Deflate stream, written as Base64. Nothing is caught here: a text that is
// not Base64, data that is not Deflate and bytes that are not the record each raise an error.
class StringFormat {
public:
    // The most a text may inflate to. Stored lists are a few kilobytes; a text that claims
    // more is refused rather than allowed to fill memory.
    static constexpr std::size_t MaxInflatedBytes = 16u << 20;

    template <typename T>
    static std::string Serialize(const T& record) {
        return BytesToString(MessagePack::MessagePackSerializer::Serialize(record));
    }

    template <typename T>
    static T Deserialize(std::string_view text) {
        const std::vector<std::uint8_t> bytes = StringToBytes(text);
        return MessagePack::MessagePackSerializer::Deserialize<T>(bytes);
    }

    static std::string BytesToString(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> StringToBytes(std::string_view text);

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> FromBase64(std::string_view text);
    static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> bytes);
};
