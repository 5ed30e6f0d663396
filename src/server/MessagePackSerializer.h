#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/GeneratedResolverGetFormatterHelper.h"
#include "server/MessagePackFormatter.h"

namespace MessagePack {

// What a serialised value must find in the record type table: the record behind a reference,
// a value record itself, a list of records as a whole; void for the plain kinds (texts,
// numbers, date-times and lists of them) that the standard set serves.
template <typename T>
struct TableRowOf {
    using type = std::conditional_t<MessagePackRecord<T>, T, void>;
};
template <MessagePackRecord R>
struct TableRowOf<std::shared_ptr<R>> {
    using type = R;
};
template <typename E>
struct TableRowOf<std::optional<std::vector<E>>> {
    using type = std::conditional_t<std::is_void_v<typename TableRowOf<E>::type>, void, std::optional<std::vector<E>>>;
};

// The serializer's options. The game sets them once at load (MessagePackInitialize) and every
// encoding and decoding that names no options uses them.
struct MessagePackSerializerOptions {
    // Resolvers in the order they are asked; the first that knows a type formats it. In this
    // build the chain is resolved at compile time (a Formatter specialisation per field kind,
    // the record type table for records); the names document the order.
    std::vector<std::string> resolvers;
    // Nesting steps a decode may take. Our deepest record tree is four levels; 64 leaves room
    // for later records and still stops a hostile, deeply nested reply cheaply.
    int maximumDepth = 64;
    // No compression: replies and stored texts are plain MessagePack.
    bool compression = false;

    static MessagePackSerializerOptions Standard();
};

class MessagePackSerializer {
public:
    static const MessagePackSerializerOptions& DefaultOptions();
    // At load only (MessagePackInitialize), before any thread decodes: the options are read
    // without a lock afterwards.
    static void SetDefaultOptions(MessagePackSerializerOptions options);

    // T is a plain field kind, a reference record held as std::shared_ptr<R> (nil when
    // absent), or a value record. Every record must be an entry of the record type table.
    template <typename T>
    static std::vector<std::uint8_t> Serialize(const T& value) {
        CheckTable<T>();
        msgpack::sbuffer buffer;
        Packer pk(&buffer);
        Formatter<T>::Serialize(pk, value);
        return std::vector<std::uint8_t>(buffer.data(), buffer.data() + buffer.size());
    }

    // Throws MessagePackSerializationException on anything that does not decode as T.
    template <typename T>
    static T Deserialize(std::span<const std::uint8_t> bytes) {
        CheckTable<T>();
        msgpack::object_handle handle = Unpack(bytes);
        ReadContext ctx(DefaultOptions().maximumDepth);
        return Formatter<T>::Deserialize(handle.get(), ctx);
    }

    // The bytes as JSON text (for log lines); throws when they are not MessagePack.
    static std::string ConvertToJson(std::span<const std::uint8_t> bytes);

    // Parses one MessagePack value under the decoder limits: no container or text may claim
    // more elements or bytes than the input holds, so a hostile length header cannot make the
    // decoder reserve memory it was never sent; nesting is bounded by the options.
    static msgpack::object_handle Unpack(std::span<const std::uint8_t> bytes);

private:
    template <typename T>
    static constexpr void CheckTable() {
        using Record = typename TableRowOf<T>::type;
        if constexpr (!std::is_void_v<Record>) {
            static_assert(Resolvers::GeneratedResolverGetFormatterHelper::Contains<Record>(),
                          "every record the game encodes or decodes must be an entry of the record type table");
        }
    }
};

}  // namespace MessagePack
