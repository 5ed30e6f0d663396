#pragma once

// The outer framing of the messages on an RPC hub stream. Each message is one MessagePack
// array:
//   call that expects an answer   [call number, method id, argument value]
//   call without an answer        [method id, argument value]
//   answer                        [call number, method id, answer value]
//   error answer                  [call number, status code, detail, message]
//   broadcast                     [method id, argument value]
// The codec knows nothing of what the values mean: it writes values handed to it as encoded
// bytes and hands back the raw bytes of the value it finds, for the hub client to decode.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class HubMessageKind { Answer, ErrorAnswer, Broadcast };

// One message as the codec read it. Which fields are filled depends on the kind.
struct HubMessage {
    HubMessageKind kind = HubMessageKind::Broadcast;
    std::int32_t callNumber = 0;  // answers and error answers
    std::int32_t methodId = 0;    // answers and broadcasts
    std::int32_t statusCode = 0;  // error answers
    std::optional<std::string> detail;   // error answers; absent when sent as nil
    std::optional<std::string> message;  // error answers; absent when sent as nil
    // Answers: the answer value's bytes. Broadcasts: every byte after the method id up to the
    // end of the message (for a two-element broadcast, exactly the argument value).
    std::vector<std::uint8_t> value;
};

// A decoded message, or the reason the bytes are not one.
struct HubDecodeResult {
    std::optional<HubMessage> message;
    std::string error;
    bool Ok() const { return message.has_value(); }
};

class HubMessageCodec {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Nesting a value may reach before a message is refused: far more than any record tree of
    // the room service, and small enough that a hostile message of nested arrays stops cheaply.
    static constexpr int MaximumDepth = 64;

    // `value` holds one encoded MessagePack value; an empty span stands for nil (a method
    // without parameters carries nil).
    static Bytes EncodeCall(std::int32_t callNumber, std::int32_t methodId, std::span<const std::uint8_t> value);
    static Bytes EncodeCallWithoutAnswer(std::int32_t methodId, std::span<const std::uint8_t> value);
    static Bytes EncodeAnswer(std::int32_t callNumber, std::int32_t methodId, std::span<const std::uint8_t> value);
    static Bytes EncodeErrorAnswer(std::int32_t callNumber, std::int32_t statusCode,
                                   const std::optional<std::string>& detail, const std::optional<std::string>& message);
    static Bytes EncodeBroadcast(std::int32_t methodId, std::span<const std::uint8_t> value);

    // Tells a message apart by its element count: 4 is an error answer, 3 an answer, any other
    // count a broadcast. The same reading serves the other end of the stream: a call with an
    // answer has the answer's shape, a call without one the broadcast's. Never throws; the
    // whole message must be well-formed MessagePack within MaximumDepth, with nothing after it.
    static HubDecodeResult Decode(std::span<const std::uint8_t> bytes);

    // Writes an integer in its shortest MessagePack form (the stream's convention).
    static void AppendInteger(Bytes& out, std::int64_t value);
    static void AppendString(Bytes& out, const std::optional<std::string>& text);
};

}  // namespace platform
