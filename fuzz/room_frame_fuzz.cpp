// libFuzzer target: whatever arrives on the room service stream, the framing and every room
// record reader must end in a message, a record or an error value with its reason, never in a
// crash, a hang or an exception; whatever reads must write back and read again the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "online/room/ActResponse.h"
#include "online/room/ComebackResult.h"
#include "online/room/CommandList.h"
#include "online/room/ConnectionResult.h"
#include "online/room/JoinResponse.h"
#include "online/room/JoinResult.h"
#include "online/room/KyokuInit.h"
#include "online/room/KyokuResult.h"
#include "online/room/ResultResponse.h"
#include "online/room/RoomHubClient.h"
#include "online/room/RoomRecordDecode.h"
#include "platform/HubMessageCodec.h"
#include "platform/Log.h"
#include "server/MessagePackInitialize.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace ServiceDefinition;

// A record that read must write bytes that read back and write the same bytes again.
template <typename T>
void ReadWriteRead(std::span<const std::uint8_t> bytes) {
    RoomDecodeResult<T> first = DecodeRoomRecord<T>(bytes);
    if (!first.Ok()) {
        if (first.error.empty()) std::abort();
        return;
    }
    const Bytes written = MessagePack::MessagePackSerializer::Serialize(*first.value);
    RoomDecodeResult<T> second = DecodeRoomRecord<T>(written);
    if (!second.Ok()) std::abort();
    if (MessagePack::MessagePackSerializer::Serialize(*second.value) != written) std::abort();
}

void EveryRecord(std::span<const std::uint8_t> bytes) {
    ReadWriteRead<RoomMember>(bytes);
    ReadWriteRead<std::shared_ptr<GameStatus>>(bytes);
    ReadWriteRead<std::shared_ptr<KyokuInit>>(bytes);
    ReadWriteRead<std::shared_ptr<ActResponse>>(bytes);
    ReadWriteRead<std::shared_ptr<JoinResponse>>(bytes);
    ReadWriteRead<JoinResult>(bytes);
    ReadWriteRead<ComebackResult>(bytes);
    ReadWriteRead<ResultResponse>(bytes);
    ReadWriteRead<ConnectionResult>(bytes);
    ReadWriteRead<CommandList>(bytes);
    ReadWriteRead<std::shared_ptr<KyokuResult>>(bytes);
    ReadWriteRead<RoomMemberList>(bytes);
    ReadWriteRead<TextList>(bytes);
    ReadWriteRead<bool>(bytes);
}

class NullReceiver : public IRoomHubReceiver {
public:
    void OnJoin(std::shared_ptr<JoinResponse>) override {}
    void OnAct(std::shared_ptr<ActResponse>) override {}
    void OnResult(ResultResponse) override {}
    void OnCheckAlive() override {}
};

Bytes Reframe(const platform::HubMessage& m) {
    switch (m.kind) {
        case platform::HubMessageKind::Answer: return platform::HubMessageCodec::EncodeAnswer(m.callNumber, m.methodId, m.value);
        case platform::HubMessageKind::ErrorAnswer:
            return platform::HubMessageCodec::EncodeErrorAnswer(m.callNumber, m.statusCode, m.detail, m.message);
        case platform::HubMessageKind::Broadcast: return platform::HubMessageCodec::EncodeBroadcast(m.methodId, m.value);
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    MessagePackInitialize::Initialize();
    const std::span<const std::uint8_t> bytes(data, size);
    EveryRecord(bytes);

    const platform::HubDecodeResult frame = platform::HubMessageCodec::Decode(bytes);
    if (!frame.Ok()) {
        if (frame.error.empty()) std::abort();
        return 0;
    }
    const platform::HubMessage& m = *frame.message;
    EveryRecord(m.value);
    // A broadcast of more than two elements keeps several values; written back it is a
    // two-element broadcast only when its value was a single one, so only the kinds whose
    // shape is fixed are compared.
    if (m.kind != platform::HubMessageKind::Broadcast) {
        const platform::HubDecodeResult again = platform::HubMessageCodec::Decode(Reframe(m));
        if (!again.Ok() || again.message->kind != m.kind || again.message->callNumber != m.callNumber ||
            again.message->methodId != m.methodId || again.message->statusCode != m.statusCode ||
            again.message->detail != m.detail || again.message->message != m.message || again.message->value != m.value)
            std::abort();
    }
    NullReceiver receiver;
    if (m.kind == platform::HubMessageKind::Answer) {
        RoomHubCall call;
        RoomHubClient::OnResponseEvent(m.methodId, call, m.value);
    } else if (m.kind == platform::HubMessageKind::Broadcast) {
        (void)RoomHubClient::OnBroadcastEvent(m.methodId, m.value, receiver);
    }
    return 0;
}
