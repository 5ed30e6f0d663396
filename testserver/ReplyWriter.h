#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// A small MessagePack writer of the stand-in server's own, kept apart from the game's record
// code so that the game's decoder is checked against bytes it did not produce.
class ReplyWriter {
public:
    ReplyWriter& Array(std::uint32_t count);
    ReplyWriter& Nil();
    ReplyWriter& Bool(bool value);
    ReplyWriter& Int(std::int64_t value);
    ReplyWriter& Text(std::string_view text);
    // A timestamp (extension -1) in the shortest of its three widths.
    ReplyWriter& Timestamp(std::int64_t unixSeconds, std::uint32_t nanoseconds);
    ReplyWriter& Raw(const std::vector<std::uint8_t>& bytes);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::string Body() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    void BigEndian(std::uint64_t value, int bytes);
    std::vector<std::uint8_t> bytes_;
};

}  // namespace testserver
