#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/UserJson.h"

namespace QM {

// The player's generated id on this device (one stored text) and the two calls that start
// every run: registration when no id is stored yet, login when one is.
class User {
public:
    static constexpr const char* GenerateIdKey = "QM.User.GenerateId.Key";

    using SuccessAction = std::function<void(std::shared_ptr<UserJson>)>;
    using FailureAction = std::function<void()>;

    User();

    // Reads the stored id (empty when none) and keeps a memory copy.
    std::string GenerateId();
    // An empty id deletes the stored key; any other is stored and flushed at once.
    void SetGenerateId(std::string_view id);
    // The id as last read or written, without touching the store.
    const std::string& GenerateIdSub() const { return *generateIdSub_; }

    // Every non-empty generated id this process has read, stored or wiped, so that what the run
    // prints can mask each one: after a wipe or an account move the previous id may still be
    // another device's live id. Kept for the whole process, across wipes.
    static void NoteSeenGenerateId(std::string_view id);
    static std::vector<std::string> SeenGenerateIds();

    // Posts "language", "appVer", "model". On success stores the reply's id, then calls success.
    void Register(SuccessAction success = {}, FailureAction failure = {});
    // Posts "generateId", "appVer", "model"; stores nothing.
    void Login(SuccessAction success = {}, FailureAction failure = {});

private:
    // Shared with the reply handlers, which may outlive this object.
    std::shared_ptr<std::string> generateIdSub_;
};

}  // namespace QM
