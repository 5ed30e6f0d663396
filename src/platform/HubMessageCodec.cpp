/*
 * Writes and reads the MessagePack arrays that frame hub messages. The encoders put the numbers
 * and texts in their shortest form and paste in a value that the caller has already encoded.
 * Decode walks the bytes once with a bounds-checked Reader, picks the message kind from the
 * element count alone, and cuts the value out as raw bytes between two reader positions. The first
 * error stops the walk and becomes the text of the result.
 */
#include "platform/HubMessageCodec.h"

#include <limits>

namespace platform {

namespace {

constexpr std::uint8_t Nil = 0xc0;

// Writes the low bytes of the value, highest first: 0x1234 in 2 bytes gives 12 34. Negative
// numbers arrive as 64-bit two's complement, so cutting them to a width that fits keeps their
// meaning.
void AppendBigEndian(HubMessageCodec::Bytes& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

void AppendArrayHeader(HubMessageCodec::Bytes& out, std::uint32_t count) {
    // Up to 15 elements the count sits in the header byte itself, so the three-element call starts
    // with 0x93.
    if (count < 16) {
        out.push_back(static_cast<std::uint8_t>(0x90 | count));
    } else if (count <= 0xffff) {
        out.push_back(0xdc);
        AppendBigEndian(out, count, 2);
    } else {
        out.push_back(0xdd);
        AppendBigEndian(out, count, 4);
    }
}

void AppendValue(HubMessageCodec::Bytes& out, std::span<const std::uint8_t> value) {
    // The array header has already counted this element, so an empty value must still put
    // something there; without the nil the reader would run out of bytes. A value that is not
    // empty has to be exactly one encoded value, which is not checked here.
    if (value.empty()) {
        out.push_back(Nil);
        return;
    }
    out.insert(out.end(), value.begin(), value.end());
}

// Reads a message without allocating by any declared length: every length is checked
// against the bytes that are really there before it is used, so a header claiming four
// billion elements in ten bytes fails at the first element that is missing.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }

    // Keeps the first error, which is closest to the cause, and returns false so that callers can
    // return its result directly. The text must not be empty, because Failed goes by that.
    bool Fail(std::string text) {
        if (error_.empty()) error_ = std::move(text);
        return false;
    }

    bool ReadArrayHeader(std::uint32_t& count) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if ((b & 0xf0) == 0x90) {
            count = b & 0x0f;
            return true;
        }
        std::uint64_t n = 0;
        if (b == 0xdc && BigEndian(2, n)) {
            count = static_cast<std::uint32_t>(n);
            return true;
        }
        if (b == 0xdd && BigEndian(4, n)) {
            count = static_cast<std::uint32_t>(n);
            return true;
        }
        // A header cut short, such as dc 00, has already set its own error in BigEndian, which is
        // kept; other first bytes are reported as no array.
        return Failed() ? false : Fail("the message is not an array");
    }

    bool ReadInt32(std::int32_t& value, const char* what) {
        std::int64_t wide = 0;
        if (!ReadInteger(wide, what)) return false;
        // Integers are read as 64 bits first, so one that is too wide is refused rather than cut:
        // ce ff ff ff ff is 4294967295 and fails here.
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            return Fail(std::string(what) + " " + std::to_string(wide) + " does not fit Int32");
        value = static_cast<std::int32_t>(wide);
        return true;
    }

    bool ReadOptionalString(std::optional<std::string>& text, const char* what) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        // Nil and the empty string stay distinct: c0 gives no text, a0 gives a text of length
        // zero.
        if (b == Nil) {
            text.reset();
            return true;
        }
        std::uint64_t length = 0;
        if ((b & 0xe0) == 0xa0) {
            length = b & 0x1f;
        } else if (b == 0xd9 || b == 0xda || b == 0xdb) {
            if (!BigEndian(b == 0xd9 ? 1 : b == 0xda ? 2 : 4, length)) return false;
        } else {
            return Fail(std::string(what) + " is not a string");
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (!Has(length)) return Fail(std::string(what) + " claims more bytes than the message holds");
        text.emplace(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

    // Steps over one value of any kind, checking its structure and its nesting.
    bool Skip(int depth) {
        // Skip calls itself for nested values, and one byte such as 0x91 is enough to open another
        // level. The limit keeps a long run of them from using up the stack.
        if (depth > HubMessageCodec::MaximumDepth)
            return Fail("nesting deeper than the limit of " + std::to_string(HubMessageCodec::MaximumDepth));
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        // Small integers from -32 to 127, nil, false and true are complete in this one byte.
        if (b <= 0x7f || b >= 0xe0 || b == Nil || b == 0xc2 || b == 0xc3) return true;
        // A map holds a key and a value for each entry, so 0x82 means four values to step over.
        if ((b & 0xf0) == 0x80) return SkipElements(static_cast<std::uint64_t>(b & 0x0f) * 2, depth);
        if ((b & 0xf0) == 0x90) return SkipElements(b & 0x0f, depth);
        if ((b & 0xe0) == 0xa0) return SkipBytes(b & 0x1f);
        std::uint64_t n = 0;
        switch (b) {
            case 0xc4: case 0xd9: return BigEndian(1, n) && SkipBytes(n);
            case 0xc5: case 0xda: return BigEndian(2, n) && SkipBytes(n);
            case 0xc6: case 0xdb: return BigEndian(4, n) && SkipBytes(n);
            // Extension data has a type byte after the length, which the length does not count: c7
            // 03 is followed by 4 more bytes. The fixed-size extensions below include that byte in
            // their numbers too, so 0xd4 with one data byte skips 2.
            case 0xc7: return BigEndian(1, n) && SkipBytes(n + 1);
            case 0xc8: return BigEndian(2, n) && SkipBytes(n + 1);
            case 0xc9: return BigEndian(4, n) && SkipBytes(n + 1);
            case 0xca: return SkipBytes(4);
            case 0xcb: return SkipBytes(8);
            case 0xcc: case 0xd0: return SkipBytes(1);
            case 0xcd: case 0xd1: return SkipBytes(2);
            case 0xce: case 0xd2: return SkipBytes(4);
            case 0xcf: case 0xd3: return SkipBytes(8);
            case 0xd4: return SkipBytes(2);
            case 0xd5: return SkipBytes(3);
            case 0xd6: return SkipBytes(5);
            case 0xd7: return SkipBytes(9);
            case 0xd8: return SkipBytes(17);
            case 0xdc: return BigEndian(2, n) && SkipElements(n, depth);
            case 0xdd: return BigEndian(4, n) && SkipElements(n, depth);
            case 0xde: return BigEndian(2, n) && SkipElements(n * 2, depth);
            // Doubled in 64 bits, so even the largest 32-bit count does not wrap.
            case 0xdf: return BigEndian(4, n) && SkipElements(n * 2, depth);
            default: return Fail("byte 0xc1 is not MessagePack");
        }
    }

    // A count of zero reads nothing and succeeds. Otherwise a step uses up at least one byte or
    // fails, so the loop is bounded by the message size, whatever count was declared.
    bool SkipElements(std::uint64_t count, int depth) {
        for (std::uint64_t i = 0; i < count; ++i)
            if (!Skip(depth + 1)) return false;
        return true;
    }

private:
    // pos_ does not pass the end, so the subtraction cannot wrap, whereas adding a huge n to pos_
    // could.
    bool Has(std::uint64_t n) const { return n <= bytes_.size() - pos_; }

    bool Byte(std::uint8_t& b) {
        if (!Has(1)) return Fail("the message ends inside a value");
        b = bytes_[pos_++];
        return true;
    }

    // Reads the number only if the full width is there; otherwise the position stays where it was.
    // The bytes 01 2c give 300.
    bool BigEndian(int width, std::uint64_t& value) {
        if (!Has(static_cast<std::uint64_t>(width))) return Fail("the message ends inside a value");
        value = 0;
        for (int i = 0; i < width; ++i) value = (value << 8) | bytes_[pos_++];
        return true;
    }

    bool SkipBytes(std::uint64_t n) {
        if (!Has(n)) return Fail("a length claims more bytes than the message holds");
        pos_ += static_cast<std::size_t>(n);
        return true;
    }

    // Accepts the integer formats of MessagePack in whatever width the sender chose, not just the
    // shortest. Floating-point values are refused, even whole ones.
    bool ReadInteger(std::int64_t& value, const char* what) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if (b <= 0x7f) {
            value = b;
            return true;
        }
        if (b >= 0xe0) {
            // The byte is itself the signed number: 0xff is -1 and 0xe0 is -32.
            value = static_cast<std::int8_t>(b);
            return true;
        }
        std::uint64_t raw = 0;
        switch (b) {
            case 0xcc: case 0xd0: if (!BigEndian(1, raw)) return false; break;
            case 0xcd: case 0xd1: if (!BigEndian(2, raw)) return false; break;
            case 0xce: case 0xd2: if (!BigEndian(4, raw)) return false; break;
            case 0xcf: case 0xd3: if (!BigEndian(8, raw)) return false; break;
            default: return Fail(std::string(what) + " is not an integer");
        }
        // Signed formats must be narrowed to their own width before widening, or the sign is lost:
        // d1 ff 38 is read as 0xff38 and becomes -200, not 65336.
        switch (b) {
            case 0xd0: value = static_cast<std::int8_t>(raw); break;
            case 0xd1: value = static_cast<std::int16_t>(raw); break;
            case 0xd2: value = static_cast<std::int32_t>(raw); break;
            case 0xd3: value = static_cast<std::int64_t>(raw); break;
            default:
                // An unsigned 64-bit number above the signed range would turn negative in the
                // cast, so it is refused first.
                if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return Fail(std::string(what) + " " + std::to_string(raw) + " does not fit Int32");
                value = static_cast<std::int64_t>(raw);
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

HubDecodeResult Failure(const Reader& reader) { return HubDecodeResult{std::nullopt, reader.Error()}; }

}  // namespace

// Picks the shortest format that holds the value. Numbers from zero up use the unsigned formats:
// 100 is the single byte 64, 200 becomes cc c8 and 300 becomes cd 01 2c.
void HubMessageCodec::AppendInteger(Bytes& out, std::int64_t value) {
    if (value >= 0) {
        const auto u = static_cast<std::uint64_t>(value);
        if (u <= 0x7f) {
            out.push_back(static_cast<std::uint8_t>(u));
        } else if (u <= 0xff) {
            out.push_back(0xcc);
            AppendBigEndian(out, u, 1);
        } else if (u <= 0xffff) {
            out.push_back(0xcd);
            AppendBigEndian(out, u, 2);
        } else if (u <= 0xffffffffULL) {
            out.push_back(0xce);
            AppendBigEndian(out, u, 4);
        } else {
            out.push_back(0xcf);
            AppendBigEndian(out, u, 8);
        }
        return;
    }
    const auto bits = static_cast<std::uint64_t>(value);
    // From -32 to -1 the low byte alone is the encoding, so -32 is e0. Below that a signed format
    // is needed: -33 becomes d0 df and -200 becomes d1 ff 38.
    if (value >= -32) {
        out.push_back(static_cast<std::uint8_t>(bits & 0xff));
    } else if (value >= std::numeric_limits<std::int8_t>::min()) {
        out.push_back(0xd0);
        AppendBigEndian(out, bits, 1);
    } else if (value >= std::numeric_limits<std::int16_t>::min()) {
        out.push_back(0xd1);
        AppendBigEndian(out, bits, 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min()) {
        out.push_back(0xd2);
        AppendBigEndian(out, bits, 4);
    } else {
        out.push_back(0xd3);
        AppendBigEndian(out, bits, 8);
    }
}

void HubMessageCodec::AppendString(Bytes& out, const std::optional<std::string>& text) {
    if (!text) {
        out.push_back(Nil);
        return;
    }
    // The length counts bytes, not characters, so text with multi-byte characters may need a
    // longer header than its character count suggests.
    const std::size_t n = text->size();
    if (n < 32) {
        out.push_back(static_cast<std::uint8_t>(0xa0 | n));
    } else if (n <= 0xff) {
        out.push_back(0xd9);
        AppendBigEndian(out, n, 1);
    } else if (n <= 0xffff) {
        out.push_back(0xda);
        AppendBigEndian(out, n, 2);
    } else {
        out.push_back(0xdb);
        AppendBigEndian(out, n, 4);
    }
    out.insert(out.end(), text->begin(), text->end());
}

HubMessageCodec::Bytes HubMessageCodec::EncodeCall(std::int32_t callNumber, std::int32_t methodId,
                                                   std::span<const std::uint8_t> value) {
    Bytes out;
    AppendArrayHeader(out, 3);
    AppendInteger(out, callNumber);
    AppendInteger(out, methodId);
    AppendValue(out, value);
    return out;
}

HubMessageCodec::Bytes HubMessageCodec::EncodeCallWithoutAnswer(std::int32_t methodId, std::span<const std::uint8_t> value) {
    Bytes out;
    AppendArrayHeader(out, 2);
    AppendInteger(out, methodId);
    AppendValue(out, value);
    return out;
}

HubMessageCodec::Bytes HubMessageCodec::EncodeAnswer(std::int32_t callNumber, std::int32_t methodId,
                                                     std::span<const std::uint8_t> value) {
    // An answer has the same layout as a call; the direction it travels in tells them apart.
    return EncodeCall(callNumber, methodId, value);
}

HubMessageCodec::Bytes HubMessageCodec::EncodeErrorAnswer(std::int32_t callNumber, std::int32_t statusCode,
                                                          const std::optional<std::string>& detail,
                                                          const std::optional<std::string>& message) {
    Bytes out;
    // The order of these four fields must match the reads in Decode, which knows them by position.
    AppendArrayHeader(out, 4);
    AppendInteger(out, callNumber);
    AppendInteger(out, statusCode);
    AppendString(out, detail);
    AppendString(out, message);
    return out;
}

HubMessageCodec::Bytes HubMessageCodec::EncodeBroadcast(std::int32_t methodId, std::span<const std::uint8_t> value) {
    // Shares the two-element layout of a call without an answer, which Decode reads as a
    // broadcast.
    return EncodeCallWithoutAnswer(methodId, value);
}

HubDecodeResult HubMessageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return HubDecodeResult{std::nullopt, "an empty message"};
    Reader reader(bytes);
    std::uint32_t count = 0;
    if (!reader.ReadArrayHeader(count)) return Failure(reader);
    HubMessage message;
    if (count == 4) {
        message.kind = HubMessageKind::ErrorAnswer;
        if (!reader.ReadInt32(message.callNumber, "the call number") || !reader.ReadInt32(message.statusCode, "the status code") ||
            !reader.ReadOptionalString(message.detail, "the detail") || !reader.ReadOptionalString(message.message, "the message"))
            return Failure(reader);
    } else if (count == 0) {
        reader.Fail("a broadcast without a method id");
        return Failure(reader);
    } else {
        // For a broadcast, what follows the method id belongs to the value: a count of 2 leaves
        // one element, a count of 5 leaves four, kept back to back, and a count of 1 leaves an
        // empty value. Counts of 3 and 4 are taken by the two answer kinds.
        std::uint32_t valueElements = count - 1;
        if (count == 3) {
            message.kind = HubMessageKind::Answer;
            if (!reader.ReadInt32(message.callNumber, "the call number")) return Failure(reader);
            // An answer spends two of its three elements on the call number and the method id.
            valueElements = 1;
        } else {
            message.kind = HubMessageKind::Broadcast;
        }
        if (!reader.ReadInt32(message.methodId, "the method id")) return Failure(reader);
        // The walk checks the value and finds its end, and the bytes between are copied with their
        // own header. In 93 07 05 a2 68 69, call 7 and method 5 end at position 3 and the value is
        // a2 68 69. A value sent empty comes back as the single byte c0.
        const std::size_t start = reader.Position();
        if (!reader.SkipElements(valueElements, 1)) return Failure(reader);
        message.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                             bytes.begin() + static_cast<std::ptrdiff_t>(reader.Position()));
    }
    // A buffer must hold exactly one message, so leftover bytes fail it as a whole even though the
    // part before them was read.
    if (!reader.AtEnd()) {
        reader.Fail("bytes after the end of the message");
        return Failure(reader);
    }
    return HubDecodeResult{std::move(message), {}};
}

}  // namespace platform
