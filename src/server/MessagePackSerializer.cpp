/*
 * Keeps the process-wide default options and turns raw bytes into a msgpack object tree, either
 * for the typed decoding in the header or for JSON text in log lines. Both paths go through
 * Unpack, which bounds sizes and nesting by the input length and the options and reports the parse
 * errors it catches as MessagePackSerializationException. The JSON path then walks the tree
 * recursively, passing one ReadContext down so that nesting is counted across arrays and maps
 * alike. The options are shared by all callers and read without a lock, so they must be set before
 * decoding starts.
 */
#include "server/MessagePackSerializer.h"

#include <nlohmann/json.hpp>

#include "platform/DateTime.h"

namespace MessagePack {

namespace {

// A function-local static is built on first use, so the options are already the standard ones when
// something decodes before SetDefaultOptions, even during static initialisation.
MessagePackSerializerOptions& Options() {
    static MessagePackSerializerOptions options = MessagePackSerializerOptions::Standard();
    return options;
}

// Texts that are not UTF-8 are shown with replacement characters rather than refused.
std::string Dump(const nlohmann::json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

nlohmann::json ToJson(const msgpack::object& o, ReadContext& ctx);

// JSON keys are texts. A container used as a key is named, not rendered: rendering it would
// escape it once more at every level of nesting, and the text would double with each.
std::string KeyText(const msgpack::object& key, std::uint32_t index, ReadContext& ctx) {
    // The entry's index keeps two container keys of the same map apart.
    if (key.type == msgpack::type::ARRAY || key.type == msgpack::type::MAP)
        return "<" + std::string(ObjectTypeName(key)) + " key " + std::to_string(index) + ">";
    // A text key is used as it is, since Dump would wrap it in quotes; any other scalar is dumped,
    // so the integer 5 becomes the key "5".
    nlohmann::json text = ToJson(key, ctx);
    return text.is_string() ? text.get<std::string>() : Dump(text);
}

nlohmann::json ToJson(const msgpack::object& o, ReadContext& ctx) {
    switch (o.type) {
        case msgpack::type::NIL: return nullptr;
        case msgpack::type::BOOLEAN: return o.via.boolean;
        case msgpack::type::POSITIVE_INTEGER: return o.via.u64;
        case msgpack::type::NEGATIVE_INTEGER: return o.via.i64;
        // msgpack widens a 32-bit float when it parses, so both kinds are read from f64.
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return o.via.f64;
        // The text is not null-terminated, so its length must be passed along.
        case msgpack::type::STR: return std::string(o.via.str.ptr, o.via.str.size);
        case msgpack::type::BIN: return "<" + std::to_string(o.via.bin.size) + " bytes>";
        case msgpack::type::ARRAY: {
            // Each Enter needs its Leave before the return, because the same context goes on to
            // the siblings.
            ctx.Enter();
            nlohmann::json array = nlohmann::json::array();
            for (std::uint32_t i = 0; i < o.via.array.size; ++i) array.push_back(ToJson(o.via.array.ptr[i], ctx));
            ctx.Leave();
            return array;
        }
        case msgpack::type::MAP: {
            ctx.Enter();
            nlohmann::json map = nlohmann::json::object();
            for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
                const auto& kv = o.via.map.ptr[i];
                // Keys that give the same text share one entry and the later value wins: the
                // integer 1 and the text "1" both end up under "1".
                map[KeyText(kv.key, i, ctx)] = ToJson(kv.val, ctx);
            }
            ctx.Leave();
            return map;
        }
        case msgpack::type::EXT:
            // Extension type -1 is the one the MessagePack format reserves for timestamps.
            if (o.via.ext.type() == -1) {
                // A timestamp: shown as its UTC date-time.
                const platform::DateTime t = Formatter<platform::DateTime>::Deserialize(o, ctx);
                return t.ToText();
            }
            return "<extension " + std::to_string(o.via.ext.type()) + ">";
    }
    return nullptr;
}

}  // namespace

MessagePackSerializerOptions MessagePackSerializerOptions::Standard() {
    MessagePackSerializerOptions options;
    options.resolvers = {"EngineValueTypes", "RoomServiceGenerated", "Standard", "GeneratedResolver",
                         "BuiltIn", "Attribute", "DynamicObjectFallback"};
    return options;
}

const MessagePackSerializerOptions& MessagePackSerializer::DefaultOptions() { return Options(); }

// Assigns into the existing object, so a reference obtained earlier from DefaultOptions stays
// valid but shows the new values.
void MessagePackSerializer::SetDefaultOptions(MessagePackSerializerOptions options) { Options() = std::move(options); }

msgpack::object_handle MessagePackSerializer::Unpack(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw MessagePackSerializationException("no bytes to decode");
    // For 10 input bytes an array may claim 10 elements and a map 5 entries. A header claiming
    // more is refused at once; one within the limit but still short of data fails later as
    // insufficient bytes.
    const std::size_t n = bytes.size();
    const auto depth = static_cast<std::size_t>(DefaultOptions().maximumDepth);
    // Every array element and text byte needs at least one input byte, a map entry two.
    const msgpack::unpack_limit limit(n, n / 2, n, n, n, depth);
    // The order of the handlers matters: msgpack derives the array, map and depth overflows from
    // size_overflow, and that from unpack_error, so a general handler placed earlier would swallow
    // the specific messages.
    try {
        std::size_t offset = 0;
        return msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), n, offset, nullptr, nullptr, limit);
    } catch (const msgpack::array_size_overflow&) {
        throw MessagePackSerializationException("array header claims more elements than the data holds");
    } catch (const msgpack::map_size_overflow&) {
        throw MessagePackSerializationException("map header claims more entries than the data holds");
    } catch (const msgpack::depth_size_overflow&) {
        throw MessagePackSerializationException("nesting deeper than the limit of " + std::to_string(depth));
    } catch (const msgpack::size_overflow&) {
        throw MessagePackSerializationException("length header claims more bytes than the data holds");
    } catch (const msgpack::insufficient_bytes&) {
        throw MessagePackSerializationException("data ends inside a value");
    } catch (const msgpack::unpack_error& e) {
        throw MessagePackSerializationException(std::string("not MessagePack: ") + e.what());
    } catch (const std::bad_alloc&) {
        throw MessagePackSerializationException("data too large to decode");
    }
}

std::string MessagePackSerializer::ConvertToJson(std::span<const std::uint8_t> bytes) {
    // The handle owns the memory of the tree and must live until the rendering is done.
    msgpack::object_handle handle = Unpack(bytes);
    ReadContext ctx(DefaultOptions().maximumDepth);
    return Dump(ToJson(handle.get(), ctx));
}

}  // namespace MessagePack
