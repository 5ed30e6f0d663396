#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <msgpack.hpp>

namespace testserver::room {

// A method id: the FNV-1a 32-bit hash of the method name, read as a signed 32-bit integer.
constexpr std::int32_t MethodId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

namespace Method {
constexpr std::int32_t Join = MethodId("Join");
constexpr std::int32_t Comeback = MethodId("Comeback");
constexpr std::int32_t Leave = MethodId("Leave");
constexpr std::int32_t Ready = MethodId("Ready");
constexpr std::int32_t CheckAlive = MethodId("CheckAlive");
constexpr std::int32_t Act = MethodId("Act");
constexpr std::int32_t CheckConnection = MethodId("CheckConnection");
constexpr std::int32_t OnJoin = MethodId("OnJoin");
constexpr std::int32_t OnAct = MethodId("OnAct");
constexpr std::int32_t OnResult = MethodId("OnResult");
constexpr std::int32_t OnCheckAlive = MethodId("OnCheckAlive");
}  // namespace Method

// Frames are packed straight into the bytes that are sent: no copy once packed.
struct FrameBuffer {
    std::string bytes;
    void write(const char* data, std::size_t size) { bytes.append(data, size); }
};
using Packer = msgpack::packer<FrameBuffer>;
using ValueWriter = std::function<void(Packer&)>;

// One message from a client: [call number, method id, argument] or, for a call that wants no
// answer, [method id, argument].
struct IncomingCall {
    std::optional<std::int64_t> callNumber;
    std::int32_t methodId = 0;
    msgpack::object argument;
    std::shared_ptr<msgpack::object_handle> handle;  // owns `argument`
};

// Reads one message; false with the reason in `error` when it is not a call. A message that
// fails after its call number has been read keeps that number in `call`, so that the caller
// can still answer it.
bool ReadCall(std::string_view bytes, IncomingCall& call, std::string& error);

// [call number, method id, answer]
std::string AnswerFrame(std::int64_t callNumber, std::int32_t methodId, const ValueWriter& answer);
// [call number, status code, detail, message]
std::string ErrorFrame(std::int64_t callNumber, int statusCode, std::string_view detail, std::string_view message);
// [method id, argument]
std::string BroadcastFrame(std::int32_t methodId, const ValueWriter& argument);

// Argument readers: false when the element is missing or of another kind.
bool ReadText(const msgpack::object& array, std::uint32_t index, std::string& out);
bool ReadInt(const msgpack::object& array, std::uint32_t index, std::int64_t& out);
bool ReadBool(const msgpack::object& array, std::uint32_t index, bool& out);
bool ReadFloat(const msgpack::object& array, std::uint32_t index, double& out);

}  // namespace testserver::room
