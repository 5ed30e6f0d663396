/*
 * Appends MessagePack values to a single byte buffer, in the order of the calls. Each method picks
 * a format byte by the size of its value, lets BigEndian write the length or number, and returns
 * the writer so that calls can be chained. Nothing checks the nesting: after Array(n) the caller
 * must write exactly n values, or a reader will take the following ones for its elements.
 */
#include "ReplyWriter.h"

#include "Utf8Text.h"

namespace testserver {

void ReplyWriter::BigEndian(std::uint64_t value, int bytes) {
    // Writes the low `bytes` bytes, highest first: 300 in two bytes is 01 2c.
    for (int i = bytes - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

ReplyWriter& ReplyWriter::Array(std::uint32_t count) {
    if (count < 16) {
        // The small form carries the count in the low four bits, so three items are 0x93, while
        // sixteen need dc 00 10.
        bytes_.push_back(static_cast<std::uint8_t>(0x90 | count));
    } else if (count <= 0xffff) {
        bytes_.push_back(0xdc);
        BigEndian(count, 2);
    } else {
        bytes_.push_back(0xdd);
        BigEndian(count, 4);
    }
    return *this;
}

ReplyWriter& ReplyWriter::Nil() {
    bytes_.push_back(0xc0);
    return *this;
}

ReplyWriter& ReplyWriter::Bool(bool value) {
    bytes_.push_back(value ? 0xc3 : 0xc2);
    return *this;
}

ReplyWriter& ReplyWriter::Int(std::int64_t value) {
    // The shortest of MessagePack's integer forms, as the game writes its own.
    if (value >= 0) {
        const auto u = static_cast<std::uint64_t>(value);
        if (u < 128) {
            bytes_.push_back(static_cast<std::uint8_t>(u));
        } else if (u <= 0xff) {
            bytes_.push_back(0xcc);
            BigEndian(u, 1);
        } else if (u <= 0xffff) {
            bytes_.push_back(0xcd);
            BigEndian(u, 2);
        } else if (u <= 0xffffffffu) {
            bytes_.push_back(0xce);
            BigEndian(u, 4);
        } else {
            bytes_.push_back(0xcf);
            BigEndian(u, 8);
        }
    } else if (value >= -32) {
        // The low byte of -32 to -1 in two's complement, e0 to ff, is itself the one-byte form: -5
        // is fb.
        bytes_.push_back(static_cast<std::uint8_t>(value));
    } else if (value >= -128) {
        bytes_.push_back(0xd0);
        // The cast extends the sign, so cutting to the low bytes keeps the value: -200 takes the
        // two-byte branch and becomes d1 ff 38.
        BigEndian(static_cast<std::uint64_t>(value), 1);
    } else if (value >= -32768) {
        bytes_.push_back(0xd1);
        BigEndian(static_cast<std::uint64_t>(value), 2);
    } else if (value >= -2147483648LL) {
        bytes_.push_back(0xd2);
        BigEndian(static_cast<std::uint64_t>(value), 4);
    } else {
        bytes_.push_back(0xd3);
        BigEndian(static_cast<std::uint64_t>(value), 8);
    }
    return *this;
}

ReplyWriter& ReplyWriter::Text(std::string_view given) {
    // A str is UTF-8 for every reader: a text kept before the server checked its input (an old
    // database file) goes out with its invalid sequences replaced.
    std::string replaced;
    if (!IsValidUtf8(given)) replaced = ValidUtf8(given);
    // The view may point into `replaced`, which therefore has to live until the bytes are copied.
    const std::string_view text = replaced.empty() ? given : std::string_view(replaced);
    // The length counts bytes after any replacement, not characters: "はい" is 6 bytes and starts
    // with a6.
    const auto n = text.size();
    if (n < 32) {
        bytes_.push_back(static_cast<std::uint8_t>(0xa0 | n));
    } else if (n <= 0xff) {
        bytes_.push_back(0xd9);
        BigEndian(n, 1);
    } else if (n <= 0xffff) {
        bytes_.push_back(0xda);
        BigEndian(n, 2);
    } else {
        bytes_.push_back(0xdb);
        BigEndian(n, 4);
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ReplyWriter& ReplyWriter::Timestamp(std::int64_t unixSeconds, std::uint32_t nanoseconds) {
    if (unixSeconds >= 0 && (static_cast<std::uint64_t>(unixSeconds) >> 34) == 0) {
        // Seconds fill the low 34 bits and nanoseconds the 30 above. With no nanoseconds and
        // seconds below 2^32 the upper half is zero and four bytes suffice: 1700000000 is d6 ff 65
        // 53 f1 00.
        const std::uint64_t packed = (static_cast<std::uint64_t>(nanoseconds) << 34) | static_cast<std::uint64_t>(unixSeconds);
        if ((packed >> 32) == 0) {
            bytes_.insert(bytes_.end(), {0xd6, 0xff});
            BigEndian(packed, 4);
        } else {
            bytes_.insert(bytes_.end(), {0xd7, 0xff});
            BigEndian(packed, 8);
        }
    } else {
        // Times before 1970 or from 2^34 seconds on take the 12-byte form, nanoseconds first and
        // then signed seconds. The year 9999 bound of open-ended periods, 253402300799, lands
        // here.
        bytes_.insert(bytes_.end(), {0xc7, 12, 0xff});
        BigEndian(nanoseconds, 4);
        BigEndian(static_cast<std::uint64_t>(unixSeconds), 8);
    }
    return *this;
}

ReplyWriter& ReplyWriter::Raw(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

}  // namespace testserver
