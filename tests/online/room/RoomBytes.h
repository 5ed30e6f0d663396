#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <msgpack.hpp>

#include "support/HexBytes.h"

// Byte helpers for the room tests: hex texts and MessagePack written independently of the
// record formatters.
namespace RoomBytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Hex(std::string_view hex) { return HexBytes(hex); }

struct Writer {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk{&buffer};
    Bytes Take() const { return Bytes(buffer.data(), buffer.data() + buffer.size()); }
};

}  // namespace RoomBytes
