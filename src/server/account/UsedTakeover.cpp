/*
 * Owns the shared account-move client and turns its verdict on the stored uid into a state, or
 * into a local wipe followed by a new sign-in. Instance gives the client its handlers; UidMismatch
 * leads to DeleteAll, which ends in the offered sign-in or the built-in one. The client, state,
 * wipe flag and sign-in callback are file statics, put back together by ResetStatics.
 */
#include "server/account/UsedTakeover.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StaticState.h"
#include "server/User.h"

namespace {

std::unique_ptr<QM::TakeoverCustom> g_instance;
int g_state = static_cast<int>(UsedTakeover::UidState::NoUid);
bool g_wiped = false;
std::function<void()> g_signIn;

const bool g_registered = platform::StaticState::Register([] { UsedTakeover::ResetStatics(); });

// Passes the server's time on to the application root; without a reply, a user or a root nothing
// is set.
void SignedIn(const std::shared_ptr<QM::UserJson>& reply) {
    if (!reply || !reply->user) return;
    const platform::DateTime serverTime = reply->user->serverDateTime;
    if (MainManager* root = MainManager::Instance()) {
        MainManager::LoginTimeCheck(serverTime.ToText());
        root->ServerTimeCheck(serverTime);
    }
}

// Runs after success and failure alike, so an id that is still empty is reported in both cases.
void SignInEnded() {
    if (SaveData::GenerateId().empty()) platform::Log::Error("GenerateIDが空");
}

// Registers a new player when no id is stored, else logs in.
void BuiltInSignIn() {
    // Static, so that the user object still exists for a callback that runs after this function
    // has returned.
    static QM::User user;
    const auto success = [](std::shared_ptr<QM::UserJson> reply) {
        SignedIn(reply);
        SignInEnded();
    };
    if (user.GenerateId().empty())
        user.Register(success, SignInEnded);
    else
        user.Login(success, SignInEnded);
}

// The open store's own files, emptied through the store rather than deleted under it.
std::vector<std::string> StoreFiles() {
    auto* sqlite = dynamic_cast<platform::SqliteKeyValueStore*>(&platform::Services::Store());
    if (!sqlite) return {};
    const std::string path = sqlite->Path();
    // SQLite keeps its log, shared memory and rollback journal beside the database under these
    // suffixes: "a.db" has "a.db-wal". The folder wipe must spare them while the store is open.
    return {path, path + "-wal", path + "-shm", path + "-journal"};
}

}  // namespace

QM::TakeoverCustom& UsedTakeover::Instance() {
    if (!g_instance)
        g_instance = std::make_unique<QM::TakeoverCustom>(NoUid, UidExists, UidMismatch, QM::TakeoverCustom::Action{});
    return *g_instance;
}

UsedTakeover::UidState UsedTakeover::State() { return static_cast<UidState>(g_state); }
void UsedTakeover::SetState(UidState state) { g_state = static_cast<int>(state); }

void UsedTakeover::NoUid() {
    SetState(UidState::NoUid);
    platform::Log::Info("NoUid");
}

void UsedTakeover::UidExists(QM::TakeoverCustom::Reply) {
    SetState(UidState::UidExists);
    platform::Log::Info("UidExists");
}

void UsedTakeover::UidMismatch(QM::TakeoverCustom::Reply) {
    SetState(UidState::UidMismatch);
    // The construction check and a scene-start check may both be answered "unknown": the
    // second answer must not wipe the player that the first wipe just registered.
    if (!g_wiped) DeleteAll();
    platform::Log::Info("UidMismatch");
}

void UsedTakeover::DeleteAll() {
    // Set before anything else, so that a mismatch reported during the sign-in below does not
    // start a second wipe.
    g_wiped = true;
    platform::Caching::ClearCache();
    auto& store = platform::Services::Store();
    // Must come before the store is emptied, as the id can no longer be read from it afterwards.
    QM::User::NoteSeenGenerateId(SaveData::GenerateId());
    store.DeleteAll();
    // The stored values' memory copies (player name, room id) go with the values.
    SaveData::ResetStatics();
    if (!store.Save()) platform::Log::Error("UsedTakeover.DeleteAll: the emptied store could not be saved");
    const auto result = platform::DataFolder::DeleteAll(platform::Services::Device().dataFolder, StoreFiles());
    if (result.failed > 0)
        platform::Log::Error("UsedTakeover.DeleteAll: " + std::to_string(result.failed) + " files could not be deleted");
    // Last, so that the new player's values go into the emptied store and are not wiped with the
    // old ones.
    if (g_signIn)
        g_signIn();
    else
        BuiltInSignIn();
}

bool UsedTakeover::WipedThisRun() { return g_wiped; }

void UsedTakeover::SetResisterAndLogin(std::function<void()> signIn) { g_signIn = std::move(signIn); }

void UsedTakeover::ResetStatics() {
    // The next Instance call makes a new client, and with it a new check of the uid.
    g_instance.reset();
    g_state = static_cast<int>(UidState::NoUid);
    g_wiped = false;
    g_signIn = {};
}
