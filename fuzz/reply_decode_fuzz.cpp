// libFuzzer target: whatever a server sends back, decoding it must end in a record or in a
// MessagePackSerializationException, never in a crash, a hang or another error.

#include <cstddef>
#include <cstdint>
#include <span>

#include "server/AdJson.h"
#include "server/MessagePackInitialize.h"
#include "server/MessagePackSerializer.h"
#include "server/MvcUserMpo.h"
#include "server/NewsJson.h"
#include "server/NotificationOneJson.h"
#include "server/RecordOnlineDataJson.h"
#include "server/UserJson.h"

namespace {

template <typename T>
void Decode(std::span<const std::uint8_t> bytes) {
    try {
        auto record = MessagePack::MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
        if (record) (void)MessagePack::MessagePackSerializer::Serialize(record);
    } catch (const MessagePack::MessagePackSerializationException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MessagePackInitialize::Initialize();
    const std::span<const std::uint8_t> bytes(data, size);
    Decode<QM3::Mvc::Core::MessagePackObjectBase>(bytes);
    Decode<QM::UserJson>(bytes);
    Decode<QM::Ad::AdJson>(bytes);
    Decode<QM3::Mvc::User::UserMpo>(bytes);
    Decode<QM::NewsJson>(bytes);
    Decode<QM::NotificationOneJson>(bytes);
    Decode<QM::RecordOnlineDataJson>(bytes);
    try {
        (void)MessagePack::MessagePackSerializer::ConvertToJson(bytes);
    } catch (const MessagePack::MessagePackSerializationException&) {
    }
    return 0;
}
