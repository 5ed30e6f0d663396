/*
 * Translates between MessagePack bytes and the calls and frames of the room service. Incoming
 * bytes go through ReadCall, which decodes one message, checks its shape and hands over the
 * argument still undecoded in kind; the Read functions then pick typed elements out of that
 * argument by index. Outgoing frames share one helper that packs an array header, the fixed fields
 * and a value written by the caller. The array's length tells the kinds of frame apart.
 */
#include "HubFrame.h"

namespace testserver::room {

namespace {

// MessagePack keeps non-negative and negative integers as separate types. Values above INT64_MAX
// are refused, as the cast would turn them negative.
bool AsInt(const msgpack::object& o, std::int64_t& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = static_cast<std::int64_t>(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        out = o.via.i64;
        return true;
    }
    return false;
}

// The pointer leads into the array's own storage, so it is good only as long as the decoded
// message is held.
const msgpack::object* Element(const msgpack::object& array, std::uint32_t index) {
    if (array.type != msgpack::type::ARRAY || index >= array.via.array.size) return nullptr;
    return &array.via.array.ptr[index];
}

std::string Frame(const std::function<void(Packer&)>& body) {
    // Most frames (answers, relays with both members) fit in this at once.
    constexpr std::size_t TypicalFrameBytes = 512;
    FrameBuffer buffer;
    buffer.bytes.reserve(TypicalFrameBytes);
    Packer packer(buffer);
    body(packer);
    // The move is needed: a member of a local variable is not moved on return by itself and would
    // be copied.
    return std::move(buffer.bytes);
}

}  // namespace

bool ReadCall(std::string_view bytes, IncomingCall& call, std::string& error) {
    auto handle = std::make_shared<msgpack::object_handle>();
    try {
        std::size_t offset = 0;
        // Limits keep a hostile header from asking for more than the message could hold.
        const msgpack::unpack_limit limit(1024, 64, 64 * 1024, 64 * 1024, 64 * 1024, 16);
        // With no reference function given, text is copied into the handle's memory, so the
        // argument does not depend on `bytes` after the return.
        msgpack::unpack(*handle, bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
        // One message must fill the bytes exactly; a second one packed behind it is refused, not
        // ignored.
        if (offset != bytes.size()) {
            error = "bytes after the message";
            return false;
        }
    } catch (const std::exception& e) {
        error = std::string("undecodable message: ") + e.what();
        return false;
    }
    call.callNumber.reset();
    const msgpack::object& root = handle->get();
    if (root.type != msgpack::type::ARRAY || (root.via.array.size != 2 && root.via.array.size != 3)) {
        error = "a call is an array of 2 or 3 elements";
        return false;
    }
    const auto& items = root.via.array;
    std::int64_t id = 0;
    std::uint32_t next = 0;
    // [7, id, argument] sets the call number to 7 and `next` to 1; [id, argument] leaves the
    // number unset and `next` at 0.
    if (items.size == 3) {
        std::int64_t number = 0;
        if (!AsInt(items.ptr[0], number)) {
            error = "call number is not an integer";
            return false;
        }
        // Stored before the method id is checked, so that a bad id can still be answered under
        // this number.
        call.callNumber = number;
        next = 1;
    }
    // Ids are signed: a hash sent as an unsigned value above INT32_MAX is refused, not wrapped.
    if (!AsInt(items.ptr[next], id) || id < INT32_MIN || id > INT32_MAX) {
        error = "method id is not a 32-bit integer";
        return false;
    }
    call.methodId = static_cast<std::int32_t>(id);
    // This copies only the outer object; its text and elements stay in the handle's memory, which
    // is why the handle goes along.
    call.argument = items.ptr[next + 1];
    call.handle = std::move(handle);
    return true;
}

std::string AnswerFrame(std::int64_t callNumber, std::int32_t methodId, const ValueWriter& answer) {
    return Frame([&](Packer& p) {
        // The header promises three elements, so `answer` must write exactly one value, or the
        // frame is malformed.
        p.pack_array(3);
        p.pack(callNumber);
        p.pack(methodId);
        answer(p);
    });
}

std::string ErrorFrame(std::int64_t callNumber, int statusCode, std::string_view detail, std::string_view message) {
    return Frame([&](Packer& p) {
        // Four elements mark an error, where an answer has three and a broadcast two.
        p.pack_array(4);
        p.pack(callNumber);
        p.pack(statusCode);
        p.pack(detail);
        p.pack(message);
    });
}

std::string BroadcastFrame(std::int32_t methodId, const ValueWriter& argument) {
    return Frame([&](Packer& p) {
        p.pack_array(2);
        p.pack(methodId);
        argument(p);
    });
}

bool ReadText(const msgpack::object& array, std::uint32_t index, std::string& out) {
    const msgpack::object* o = Element(array, index);
    if (o == nullptr) return false;
    // Nil counts as empty text, not as a missing element.
    if (o->type == msgpack::type::NIL) {
        out.clear();
        return true;
    }
    if (o->type != msgpack::type::STR) return false;
    out.assign(o->via.str.ptr, o->via.str.size);
    return true;
}

bool ReadInt(const msgpack::object& array, std::uint32_t index, std::int64_t& out) {
    const msgpack::object* o = Element(array, index);
    return o != nullptr && AsInt(*o, out);
}

bool ReadBool(const msgpack::object& array, std::uint32_t index, bool& out) {
    const msgpack::object* o = Element(array, index);
    if (o == nullptr || o->type != msgpack::type::BOOLEAN) return false;
    out = o->via.boolean;
    return true;
}

bool ReadFloat(const msgpack::object& array, std::uint32_t index, double& out) {
    const msgpack::object* o = Element(array, index);
    if (o == nullptr) return false;
    // The library widens both float kinds into the same double field, so f64 is right for FLOAT32
    // too.
    if (o->type == msgpack::type::FLOAT32 || o->type == msgpack::type::FLOAT64) {
        out = o->via.f64;
        return true;
    }
    // An encoder may send a whole number such as 2 as an integer, so integers are accepted as
    // well.
    std::int64_t n = 0;
    if (!AsInt(*o, n)) return false;
    out = static_cast<double>(n);
    return true;
}

}  // namespace testserver::room
