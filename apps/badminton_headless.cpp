// Scripted runs of the game without a window: boots the platform services over the
// player's real store and reports what the game holds.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

void PrintUsage() {
    std::puts("usage: badminton-headless [--data-dir DIR]");
}

}  // namespace

int main(int argc, char** argv) {
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            device.dataFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    platform::Services::SetDevice(&device);
    platform::SqliteKeyValueStore store(
        (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
    platform::Services::SetStore(&store);

    std::printf("badminton-headless: store %s\n", store.Path().c_str());
    std::printf("stored values: %zu player values, %zu server-set values\n", SaveData::Table().size(),
                ServerSave::Table().size());
    std::printf("wallet: %d coins, %d diamonds\n", SaveData::Coin(), SaveData::Diamond());
    std::printf("registered: %s\n", SaveData::SendHistoryCheck() ? "no" : "yes");
    std::printf("online life: %d / %d\n", SaveData::OnlineLifeCount(), ServerSave::OnlineLifeMax());
    store.Save();
    platform::Services::SetStore(nullptr);
    return 0;
}
