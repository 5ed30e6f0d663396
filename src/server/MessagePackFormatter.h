#pragma once

// Position-keyed MessagePack formatters. A record travels as an array whose element i is the
// field with key i; every record lists its keyed fields, in key order, in a static
// MessagePackKeys() tuple of member pointers, and the templates below read and write it.
//
// Field kinds and their wire form:
//   std::int32_t                      integer, shortest form
//   bool                              true / false
//   std::optional<bool>               true / false, nil when absent
//   float                             float 32 (read from any number)
//   std::optional<std::string>        string, nil when absent (absent differs from empty)
//   platform::DateTime                timestamp, extension -1, UTC
//   std::shared_ptr<Record>           nested reference record, nil when absent
//   Record (IsValueRecord)            nested value record, refuses nil
//   std::optional<std::vector<E>>     list, nil when absent
//   enumerations                      their integer value

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <msgpack.hpp>

#include "platform/DateTime.h"

namespace MessagePack {

// Every failure to decode (wrong kind of element, out-of-range number, nil value record,
// limits exceeded) is reported as this error; its text says what was wrong.
class MessagePackSerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Packer = msgpack::packer<msgpack::sbuffer>;

// Counts nesting while a record tree is read, against the serializer's nesting limit.
class ReadContext {
public:
    explicit ReadContext(int maximumDepth) : maximumDepth_(maximumDepth) {}
    void Enter();
    void Leave() { --depth_; }

private:
    int depth_ = 0;
    int maximumDepth_;
};

// A record: a type with a static MessagePackKeys() tuple of member pointers.
template <typename T>
concept MessagePackRecord = requires { T::MessagePackKeys(); };

// Value records (held by value) cannot be absent: a nil in their place fails the decode.
template <typename T>
constexpr bool IsValueRecord = false;
template <MessagePackRecord T>
    requires requires { T::IsValueRecord; }
constexpr bool IsValueRecord<T> = T::IsValueRecord;

template <MessagePackRecord T>
constexpr std::size_t KeyCount = std::tuple_size_v<decltype(T::MessagePackKeys())>;

inline constexpr const char* NullValueRecordError = "typecode is null, struct not supported";

// One formatter per field kind; the primary template is left undefined so that a field of a
// kind nobody formats fails to compile.
template <typename T, typename Enable = void>
struct Formatter;

// Shared by the formatters: type tests with a clear message.
[[noreturn]] void ThrowUnexpected(const msgpack::object& o, const char* expected);
const char* ObjectTypeName(const msgpack::object& o);

template <>
struct Formatter<std::int32_t> {
    static void Serialize(Packer& pk, std::int32_t v) { pk.pack(v); }
    static std::int32_t Deserialize(const msgpack::object& o, ReadContext& ctx);
};

template <>
struct Formatter<bool> {
    static void Serialize(Packer& pk, bool v) { v ? pk.pack_true() : pk.pack_false(); }
    static bool Deserialize(const msgpack::object& o, ReadContext& ctx);
};

// A boolean that a cut reply may lack: absent (or nil) reads as none, so a reader can tell
// "said false" from "never said".
template <>
struct Formatter<std::optional<bool>> {
    static void Serialize(Packer& pk, const std::optional<bool>& v) {
        if (!v) {
            pk.pack_nil();
            return;
        }
        Formatter<bool>::Serialize(pk, *v);
    }
    static std::optional<bool> Deserialize(const msgpack::object& o, ReadContext& ctx) {
        if (o.type == msgpack::type::NIL) return std::nullopt;
        return Formatter<bool>::Deserialize(o, ctx);
    }
};

template <>
struct Formatter<float> {
    // Always the five bytes of a float 32, whole numbers too (msgpack-cxx's own float packing
    // writes a whole-numbered float as an integer, which peers reading a float 32 refuse).
    static void Serialize(Packer& pk, float v);
    static float Deserialize(const msgpack::object& o, ReadContext& ctx);
};

template <>
struct Formatter<std::optional<std::string>> {
    static void Serialize(Packer& pk, const std::optional<std::string>& v);
    static std::optional<std::string> Deserialize(const msgpack::object& o, ReadContext& ctx);
};

// A plain text outside any record (never absent): served like the serializer's standard set.
template <>
struct Formatter<std::string> {
    static void Serialize(Packer& pk, const std::string& v);
    static std::string Deserialize(const msgpack::object& o, ReadContext& ctx);
};

template <>
struct Formatter<platform::DateTime> {
    static void Serialize(Packer& pk, platform::DateTime v);
    static platform::DateTime Deserialize(const msgpack::object& o, ReadContext& ctx);
};

template <typename E>
struct Formatter<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Serialize(Packer& pk, E v) { pk.pack(static_cast<std::int32_t>(v)); }
    static E Deserialize(const msgpack::object& o, ReadContext& ctx) {
        return static_cast<E>(Formatter<std::int32_t>::Deserialize(o, ctx));
    }
};

// The record formatter: stateless, one per record type.
template <MessagePackRecord T>
class RecordFormatter {
public:
    static void SerializeBody(Packer& pk, const T& record) {
        pk.pack_array(static_cast<std::uint32_t>(KeyCount<T>));
        std::apply([&](auto... member) { (WriteField(pk, record.*member), ...); }, T::MessagePackKeys());
    }

    // Reads an array into a freshly made record: every keyed field starts at zero, false,
    // the empty date-time or absent (whatever the constructor set), elements past the
    // record's keys are skipped and missing trailing elements leave their fields empty.
    static void DeserializeBody(const msgpack::object& o, T& record, ReadContext& ctx) {
        if (o.type != msgpack::type::ARRAY) ThrowUnexpected(o, "an array");
        ctx.Enter();
        constexpr auto keys = T::MessagePackKeys();
        std::apply([&](auto... member) { ((record.*member = {}), ...); }, keys);
        const std::uint32_t count = o.via.array.size;
        ReadKeys(o, record, ctx, count, std::make_index_sequence<KeyCount<T>>{});
        ctx.Leave();
    }

private:
    template <typename F>
    static void WriteField(Packer& pk, const F& value) {
        Formatter<F>::Serialize(pk, value);
    }

    template <std::size_t... I>
    static void ReadKeys(const msgpack::object& o, T& record, ReadContext& ctx, std::uint32_t count,
                         std::index_sequence<I...>) {
        constexpr auto keys = T::MessagePackKeys();
        ((I < count ? ReadField(o.via.array.ptr[I], record.*std::get<I>(keys), ctx) : void()), ...);
    }

    template <typename F>
    static void ReadField(const msgpack::object& element, F& field, ReadContext& ctx) {
        field = Formatter<F>::Deserialize(element, ctx);
    }
};

// A reference record: nil when absent.
template <MessagePackRecord T>
struct Formatter<std::shared_ptr<T>> {
    static void Serialize(Packer& pk, const std::shared_ptr<T>& v) {
        if (!v) {
            pk.pack_nil();
            return;
        }
        RecordFormatter<T>::SerializeBody(pk, *v);
    }
    static std::shared_ptr<T> Deserialize(const msgpack::object& o, ReadContext& ctx) {
        if (o.type == msgpack::type::NIL) return nullptr;
        auto record = std::make_shared<T>();
        RecordFormatter<T>::DeserializeBody(o, *record, ctx);
        return record;
    }
};

// A value record: always written whole; a nil cannot stand for it.
template <MessagePackRecord T>
struct Formatter<T, std::enable_if_t<IsValueRecord<T>>> {
    static void Serialize(Packer& pk, const T& v) { RecordFormatter<T>::SerializeBody(pk, v); }
    static T Deserialize(const msgpack::object& o, ReadContext& ctx) {
        if (o.type == msgpack::type::NIL) throw MessagePackSerializationException(NullValueRecordError);
        T record{};
        RecordFormatter<T>::DeserializeBody(o, record, ctx);
        return record;
    }
};

// A list (or array) of elements: nil when absent.
template <typename E>
struct Formatter<std::optional<std::vector<E>>> {
    static void Serialize(Packer& pk, const std::optional<std::vector<E>>& v) {
        if (!v) {
            pk.pack_nil();
            return;
        }
        pk.pack_array(static_cast<std::uint32_t>(v->size()));
        for (const E& element : *v) Formatter<E>::Serialize(pk, element);
    }
    static std::optional<std::vector<E>> Deserialize(const msgpack::object& o, ReadContext& ctx) {
        if (o.type == msgpack::type::NIL) return std::nullopt;
        if (o.type != msgpack::type::ARRAY) ThrowUnexpected(o, "an array");
        ctx.Enter();
        std::vector<E> list;
        list.reserve(o.via.array.size);
        for (std::uint32_t i = 0; i < o.via.array.size; ++i) list.push_back(Formatter<E>::Deserialize(o.via.array.ptr[i], ctx));
        ctx.Leave();
        return list;
    }
};

}  // namespace MessagePack
