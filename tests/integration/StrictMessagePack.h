/*
 * Checks a byte string by walking it once with a single cursor, building no values. Value reads a
 * lead byte and hands the payload to a helper, and arrays and maps come back to Value through
 * Elements. Each helper checks the remaining length before it moves the cursor, and a false result
 * passes straight up through the callers to Read. The reader lives only for one Read call, so
 * nothing carries over between calls.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Utf8Text.h"

// A strict reader of one MessagePack value, as a peer that takes nothing loosely reads it:
// every str valid UTF-8, every integer in its shortest form, nothing left over. It says why
// it refuses the bytes.
class StrictMessagePack {
public:
    // True when the bytes are exactly one value; `topCount` is the element count when that
    // value is an array (else -1).
    static bool Read(std::string_view bytes, std::string& why, long long& topCount) {
        StrictMessagePack reader(bytes);
        topCount = -1;
        const bool ok = reader.Value(0, topCount) && reader.AtEnd();
        // Leftover bytes are the one refusal that records no reason itself, since AtEnd only
        // compares. On success the reason is empty.
        why = reader.why_.empty() && !ok ? "bytes left over" : reader.why_;
        return ok;
    }

private:
    explicit StrictMessagePack(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    bool Fail(const std::string& why) {
        // The first reason wins. The offset is the cursor's: the payload's start for cut-off data
        // or bad text, but just past the payload for an overlong integer.
        if (why_.empty()) why_ = why + " at byte " + std::to_string(at_);
        return false;
    }
    bool Take(std::size_t n, std::uint64_t& value) {
        // Subtracting from the size cannot wrap because the cursor never passes the end, whereas
        // adding a huge length to the cursor could.
        if (bytes_.size() - at_ < n) return Fail("cut off");
        value = 0;
        // Big-endian: bytes 01 00 give 256.
        for (std::size_t i = 0; i < n; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool Skip(std::uint64_t n) {
        if (bytes_.size() - at_ < n) return Fail("cut off");
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    bool Text(std::uint64_t n) {
        if (bytes_.size() - at_ < n) return Fail("cut off");
        if (!testserver::IsValidUtf8(bytes_.substr(at_, static_cast<std::size_t>(n)))) return Fail("a str that is not UTF-8");
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    bool Unsigned(int bytes, std::uint64_t limitBelow) {
        std::uint64_t v = 0;
        if (!Take(static_cast<std::size_t>(bytes), v)) return false;
        // For 0xcc the limit is 0x80: 127 is refused because one byte holds it, 128 passes.
        return v >= limitBelow ? true : Fail("an integer longer than its shortest form");
    }
    bool Signed(int bytes, std::int64_t low) {
        std::uint64_t raw = 0;
        if (!Take(static_cast<std::size_t>(bytes), raw)) return false;
        const int shift = 64 - 8 * bytes;
        // Moves the sign bit to the top and back to extend it: one byte 0xdf becomes -33, which
        // passes a low of -32, while 0xe0 is -32 and fails.
        const auto v = static_cast<std::int64_t>(raw << shift) >> shift;
        // A signed form is shortest only for a negative value below the next smaller form's.
        if (v >= 0 || v >= low) return Fail("an integer longer than its shortest form");
        return true;
    }
    bool Elements(std::uint64_t n, int depth) {
        for (std::uint64_t i = 0; i < n; ++i) {
            // Nested array counts are dropped here, so only the outermost one reaches the caller.
            long long ignored = -1;
            if (!Value(depth + 1, ignored)) return false;
        }
        return true;
    }

    bool Value(int depth, long long& count) {
        // Bounds the recursion: the outermost value is depth 0, and depth 33 is refused.
        if (depth > 32) return Fail("nested too deeply");
        std::uint64_t n = 0;
        if (!Take(1, n)) return false;
        const auto b = static_cast<std::uint8_t>(n);
        if (b <= 0x7f || b >= 0xe0) return true;
        // The count is set before the elements are read, so it can be set even when the read then
        // fails.
        if ((b & 0xf0) == 0x90) return (count = b & 0x0f), Elements(b & 0x0f, depth);
        // A map entry is a key and a value, so 0x82 means four values.
        if ((b & 0xf0) == 0x80) return Elements(2u * (b & 0x0f), depth);
        if ((b & 0xe0) == 0xa0) return Text(b & 0x1f);
        switch (b) {
            case 0xc0: case 0xc2: case 0xc3: return true;
            case 0xca: return Skip(4);
            case 0xcb: return Skip(8);
            case 0xcc: return Unsigned(1, 0x80);
            case 0xcd: return Unsigned(2, 0x100);
            case 0xce: return Unsigned(4, 0x10000);
            case 0xcf: return Unsigned(8, 0x100000000ULL);
            case 0xd0: return Signed(1, -32);
            case 0xd1: return Signed(2, -128);
            case 0xd2: return Signed(4, -32768);
            case 0xd3: return Signed(8, -2147483648LL);
            case 0xd9: return Take(1, n) && Text(n);
            case 0xda: return Take(2, n) && Text(n);
            case 0xdb: return Take(4, n) && Text(n);
            case 0xc4: return Take(1, n) && Skip(n);
            case 0xc5: return Take(2, n) && Skip(n);
            case 0xc6: return Take(4, n) && Skip(n);
            case 0xd4: return Skip(2);
            case 0xd5: return Skip(3);
            case 0xd6: return Skip(5);
            case 0xd7: return Skip(9);
            case 0xd8: return Skip(17);
            // The length leaves out the extension's type byte, hence the extra one.
            case 0xc7: return Take(1, n) && Skip(n + 1);
            case 0xc8: return Take(2, n) && Skip(n + 1);
            case 0xc9: return Take(4, n) && Skip(n + 1);
            case 0xdc: return Take(2, n) && ((count = static_cast<long long>(n)), Elements(n, depth));
            case 0xdd: return Take(4, n) && ((count = static_cast<long long>(n)), Elements(n, depth));
            case 0xde: return Take(2, n) && Elements(2 * n, depth);
            // A 32-bit count doubled still fits in 64 bits. An inflated count ends at the first
            // missing element.
            case 0xdf: return Take(4, n) && Elements(2 * n, depth);
            default: return Fail("byte 0xc1, which no value starts with");
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::string why_;
};
