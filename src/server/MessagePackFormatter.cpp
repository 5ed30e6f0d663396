/*
 * Turns single field values into MessagePack elements and back. The readers look at the type tag
 * of the parsed element first, then at the range where the target is narrower, and throw
 * MessagePackSerializationException when the element does not fit. The record and list templates
 * of the header call these functions for their fields and elements, passing one ReadContext down
 * so that Enter can limit the nesting. Writers append straight to the packer, so a header has to
 * go out before its body.
 */
#include "server/MessagePackFormatter.h"

#include <array>
#include <cstring>
#include <limits>

namespace MessagePack {

namespace {

constexpr std::int8_t TimestampExtType = -1;
constexpr std::int64_t NanosPerTick = 100;
constexpr std::int64_t TicksPerSecond = platform::DateTime::TicksPerSecond;

std::uint64_t ReadBigEndian(const char* data, int bytes) {
    std::uint64_t value = 0;
    // The cast to unsigned char keeps a byte such as 0xff from being sign-extended where char is
    // signed, which would set all the higher bits. The result holds at most 8 bytes.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
    return value;
}

void WriteBigEndian(char* out, std::uint64_t value, int bytes) {
    // Fills from the last byte back, lowest bits first: 0x0102 in 2 bytes gives 01 02.
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

// Floor division, so instants before 1970 get a negative second and a positive nanosecond part.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division truncates toward zero, so -1 / 10,000,000 gives 0 with remainder -1, and the
    // step down makes it -1. An exact -20,000,000 / 10,000,000 stays at -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

void ReadContext::Enter() {
    if (++depth_ > maximumDepth_) {
        // The refused level is taken back because the throw skips the caller's Leave. With a limit
        // of 2 a third nested Enter throws, while siblings do not add up, since Leave runs between
        // them.
        --depth_;
        throw MessagePackSerializationException("nesting deeper than the limit of " + std::to_string(maximumDepth_));
    }
}

const char* ObjectTypeName(const msgpack::object& o) {
    switch (o.type) {
        case msgpack::type::NIL: return "nil";
        case msgpack::type::BOOLEAN: return "boolean";
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER: return "integer";
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return "float";
        case msgpack::type::STR: return "string";
        case msgpack::type::BIN: return "binary";
        case msgpack::type::ARRAY: return "array";
        case msgpack::type::MAP: return "map";
        case msgpack::type::EXT: return "extension";
    }
    return "unknown";
}

void ThrowUnexpected(const msgpack::object& o, const char* expected) {
    throw MessagePackSerializationException(std::string("expected ") + expected + ", found " + ObjectTypeName(o));
}

std::int32_t Formatter<std::int32_t>::Deserialize(const msgpack::object& o, ReadContext&) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        // Compared in 64 bits before the cast, so 2,147,483,648 is refused instead of turning
        // negative.
        if (o.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw MessagePackSerializationException("integer " + std::to_string(o.via.u64) + " does not fit Int32");
        return static_cast<std::int32_t>(o.via.u64);
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < std::numeric_limits<std::int32_t>::min())
            throw MessagePackSerializationException("integer " + std::to_string(o.via.i64) + " does not fit Int32");
        return static_cast<std::int32_t>(o.via.i64);
    }
    ThrowUnexpected(o, "an integer");
}

bool Formatter<bool>::Deserialize(const msgpack::object& o, ReadContext&) {
    if (o.type != msgpack::type::BOOLEAN) ThrowUnexpected(o, "a boolean");
    return o.via.boolean;
}

void Formatter<float>::Serialize(Packer& pk, float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    // Copies the bit pattern, not the numeric value: 1.0f becomes 3f800000, and the bytes sent are
    // ca 3f 80 00 00.
    std::memcpy(&bits, &v, sizeof bits);
    std::array<char, 5> bytes{static_cast<char>(0xca)};
    WriteBigEndian(bytes.data() + 1, bits, 4);
    // The body writer appends raw bytes: the header and the value are both in `bytes`.
    pk.pack_str_body(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

float Formatter<float>::Deserialize(const msgpack::object& o, ReadContext&) {
    switch (o.type) {
        case msgpack::type::FLOAT32:
        // msgpack-cxx keeps both float widths in f64, so one case reads either. Narrowing a
        // double, or an integer above 2^24, can round.
        case msgpack::type::FLOAT64: return static_cast<float>(o.via.f64);
        case msgpack::type::POSITIVE_INTEGER: return static_cast<float>(o.via.u64);
        case msgpack::type::NEGATIVE_INTEGER: return static_cast<float>(o.via.i64);
        default: ThrowUnexpected(o, "a number");
    }
}

void Formatter<std::optional<std::string>>::Serialize(Packer& pk, const std::optional<std::string>& v) {
    if (!v) {
        pk.pack_nil();
        return;
    }
    Formatter<std::string>::Serialize(pk, *v);
}

std::optional<std::string> Formatter<std::optional<std::string>>::Deserialize(const msgpack::object& o, ReadContext& ctx) {
    // nil has to be caught here, since the plain string formatter refuses it.
    if (o.type == msgpack::type::NIL) return std::nullopt;
    return Formatter<std::string>::Deserialize(o, ctx);
}

void Formatter<std::string>::Serialize(Packer& pk, const std::string& v) {
    pk.pack_str(static_cast<std::uint32_t>(v.size()));
    pk.pack_str_body(v.data(), static_cast<std::uint32_t>(v.size()));
}

std::string Formatter<std::string>::Deserialize(const msgpack::object& o, ReadContext&) {
    if (o.type != msgpack::type::STR) ThrowUnexpected(o, "a string");
    // Built from pointer and size, because the text in the parsed object is not null-terminated
    // and can contain zero bytes.
    return std::string(o.via.str.ptr, o.via.str.size);
}

// The shortest of the three timestamp widths that holds the instant: 32-bit seconds when
// there is no fraction, 64-bit for 34-bit seconds with nanoseconds, 96-bit otherwise
// (every instant before 1970, year 1 included).
void Formatter<platform::DateTime>::Serialize(Packer& pk, platform::DateTime v) {
    const std::int64_t sinceEpoch = v.Ticks() - platform::DateTime::UnixEpochTicks;
    const std::int64_t seconds = FloorDiv(sinceEpoch, TicksPerSecond);
    // The floored second leaves 0 to 9,999,999 ticks, so nanos is at most 999,999,900 and fits the
    // 30 bits above the seconds. One tick before 1970 gives second -1 and nanos 999,999,900.
    const auto nanos = static_cast<std::uint32_t>((sinceEpoch - seconds * TicksPerSecond) * NanosPerTick);
    std::array<char, 12> body{};
    // A negative second becomes a huge unsigned number, so the shift is not zero and the 96-bit
    // form is taken.
    if ((static_cast<std::uint64_t>(seconds) >> 34) == 0) {
        const std::uint64_t packed = (static_cast<std::uint64_t>(nanos) << 34) | static_cast<std::uint64_t>(seconds);
        // The upper half is zero just when nanos is 0 and the seconds fit 32 bits; 4,294,967,296
        // whole seconds already need the 64-bit form.
        if ((packed & 0xffffffff00000000ULL) == 0) {
            WriteBigEndian(body.data(), packed, 4);
            pk.pack_ext(4, TimestampExtType);
            pk.pack_ext_body(body.data(), 4);
        } else {
            WriteBigEndian(body.data(), packed, 8);
            pk.pack_ext(8, TimestampExtType);
            pk.pack_ext_body(body.data(), 8);
        }
        return;
    }
    WriteBigEndian(body.data(), nanos, 4);
    WriteBigEndian(body.data() + 4, static_cast<std::uint64_t>(seconds), 8);
    pk.pack_ext(12, TimestampExtType);
    pk.pack_ext_body(body.data(), 12);
}

platform::DateTime Formatter<platform::DateTime>::Deserialize(const msgpack::object& o, ReadContext&) {
    if (o.type != msgpack::type::EXT) ThrowUnexpected(o, "a timestamp");
    if (o.via.ext.type() != TimestampExtType)
        throw MessagePackSerializationException("extension type " + std::to_string(o.via.ext.type()) + " is not a timestamp");
    const char* data = o.via.ext.data();
    std::int64_t seconds = 0;
    std::uint32_t nanos = 0;
    switch (o.via.ext.size) {
        case 4: seconds = static_cast<std::int64_t>(ReadBigEndian(data, 4)); break;
        case 8: {
            const std::uint64_t packed = ReadBigEndian(data, 8);
            // The top 30 bits can hold up to 1,073,741,823, which is why the range check below is
            // needed for this width too.
            nanos = static_cast<std::uint32_t>(packed >> 34);
            seconds = static_cast<std::int64_t>(packed & 0x3ffffffffULL);
            break;
        }
        case 12:
            nanos = static_cast<std::uint32_t>(ReadBigEndian(data, 4));
            seconds = static_cast<std::int64_t>(ReadBigEndian(data + 4, 8));
            break;
        default:
            throw MessagePackSerializationException("timestamp of " + std::to_string(o.via.ext.size) + " bytes");
    }
    if (nanos >= 1'000'000'000u) throw MessagePackSerializationException("timestamp nanoseconds out of range");
    // The game's date-times run from year 1 to 9999; anything outside cannot be represented.
    constexpr std::int64_t minSeconds = -platform::DateTime::UnixEpochTicks / TicksPerSecond;
    constexpr std::int64_t maxSeconds = (platform::DateTime::MaxTicks - platform::DateTime::UnixEpochTicks) / TicksPerSecond;
    // The 96-bit form can carry any 64-bit second, so this test must come before the
    // multiplication below, which could otherwise overflow.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw MessagePackSerializationException("timestamp outside the years 1 to 9999");
    // Fractions finer than a tick are cut: 199 nanoseconds become 1 tick.
    return platform::DateTime::FromTicks(platform::DateTime::UnixEpochTicks + seconds * TicksPerSecond + nanos / NanosPerTick);
}

}  // namespace MessagePack
