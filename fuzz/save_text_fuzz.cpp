// libFuzzer target: whatever save text a server hands over, reading it and writing it into the
// store must end in a record or none, never in a crash, a hang or an escaped error; a record
// that was read writes a text that reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "server/account/UserSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::MemoryKeyValueStore store;
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        platform::Services::SetStore(&store);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = QM::UserSaveData::FromJSON(text);
    if (!record) return 0;
    record->Load();
    const auto again = QM::UserSaveData::FromJSON(record->WriteJSON());
    if (!again || !(*again == *record)) std::abort();
    store.DeleteAll();
    return 0;
}
