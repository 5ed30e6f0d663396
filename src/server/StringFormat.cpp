/*
 * Converts between bytes and compact text in two reversible stages. BytesToString deflates and
 * then encodes as Base64; StringToBytes decodes and then inflates, so the stages must stay in
 * mirrored order and both sides must use the same window setting. Malformed text or data raises
 * std::invalid_argument, output above the limit std::length_error, and a zlib call that cannot
 * start or complete std::runtime_error.
 */
#include "server/StringFormat.h"

#include <stdexcept>

#include <zlib.h>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Raw Deflate, without zlib or gzip framing.
constexpr int RawDeflateWindowBits = -15;

// The inverse of Alphabet: the offsets 26 and 52 are where the lower-case letters and the digits
// begin there. '=' also gives -1, so padding has to be handled before this is called.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string StringFormat::BytesToString(std::span<const std::uint8_t> bytes) { return ToBase64(Deflate(bytes)); }

std::vector<std::uint8_t> StringFormat::StringToBytes(std::string_view text) { return Inflate(FromBase64(text)); }

std::string StringFormat::ToBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indices. The bytes 4D 61 6E give 19, 22, 5
        // and 46, which is "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing low bits are zero. The single byte 4D gives the
        // indices 19 and 16 and two padding signs: "TQ==".
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> StringFormat::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("not a Base64 text: length is not a multiple of 4");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the final group; a '=' anywhere else
            // is rejected below.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) throw std::invalid_argument("not a Base64 text: data after padding");
            v[k] = Base64Value(c);
            if (v[k] < 0) throw std::invalid_argument("not a Base64 text: invalid character");
        }
        const std::uint32_t triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        // Each padding sign drops one byte from the end: "TQ==" has two and yields only 4D.
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

std::vector<std::uint8_t> StringFormat::Deflate(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate could not start");
    // deflateBound gives an upper limit for the compressed size, so the single Z_FINISH call below
    // has room to complete; the vector is cut to the real length afterwards.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // The cast only fits zlib's non-const pointer type; deflate reads the input and does not
    // change it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not complete");
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> StringFormat::Inflate(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, RawDeflateWindowBits) != Z_OK) throw std::runtime_error("inflate could not start");
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    // Each pass empties one chunk, so the output may be far larger than the input without its size
    // being known beforehand.
    while (result != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // Empty input ends here too, since inflate can make no progress and reports Z_BUF_ERROR.
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            throw std::invalid_argument("not a Deflate stream");
        }
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Tested after every chunk, so the output passes the limit by at most one chunk of 16384
        // bytes before it is refused.
        if (out.size() > MaxInflatedBytes) {
            inflateEnd(&stream);
            throw std::length_error("the text inflates to more than the limit");
        }
        // Input used up with room left in the chunk means that the end marker never came. A full
        // chunk is no such sign, as zlib may still hold output for the next pass.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw std::invalid_argument("the Deflate stream ends early");
        }
    }
    inflateEnd(&stream);
    return out;
}
