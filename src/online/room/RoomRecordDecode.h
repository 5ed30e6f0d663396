#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "server/MessagePackSerializer.h"

namespace ServiceDefinition {

// A record read from the room service, or the reason it could not be: a failed decode is a
// value the caller looks at, never an exception on its way out of a frame.
template <typename T>
struct RoomDecodeResult {
    std::optional<T> value;
    std::string error;
    bool Ok() const { return value.has_value(); }
};

// Reads T (a reference record as std::shared_ptr, a value record, a boolean) under the decoder's
// limits: no element count or length is believed beyond the bytes that are there, and nesting
// is bounded by the serializer's depth guard.
template <typename T>
RoomDecodeResult<T> DecodeRoomRecord(std::span<const std::uint8_t> bytes) {
    try {
        return RoomDecodeResult<T>{MessagePack::MessagePackSerializer::Deserialize<T>(bytes), {}};
    } catch (const MessagePack::MessagePackSerializationException& e) {
        return RoomDecodeResult<T>{std::nullopt, e.what()};
    } catch (const std::bad_alloc&) {
        return RoomDecodeResult<T>{std::nullopt, "data too large to decode"};
    } catch (const std::exception& e) {
        return RoomDecodeResult<T>{std::nullopt, e.what()};
    }
}

// A nil (the payload of a broadcast without arguments); anything else is refused.
RoomDecodeResult<bool> DecodeRoomNil(std::span<const std::uint8_t> bytes);

}  // namespace ServiceDefinition
