/*
 * Turns account-move routes into storage lookups and updates, and builds their replies. A request
 * enters through Answer, which opens the storage's step, takes the mutex and hands over to the
 * route dispatch; the inspection methods pass through the same two layers in the same order.
 * Accounts come back from storage as copies, so an update is a read, an edit and a Put within one
 * step.
 */
#include "account/AccountStore.h"

#include <charconv>
#include <type_traits>

#include "account/PasswordHash.h"

namespace testserver::account {

namespace {

// The first field of that name wins, and a missing field reads as an empty string, so callers test
// for empty to cover both.
std::string Field(const Fields& fields, const std::string& name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// Parsing stops at the first non-digit and leaves 0 when nothing parses: "12b" gives 12, while "",
// "b" or a number beyond int gives 0.
int Version(const Fields& fields) {
    const std::string text = Field(fields, "savedata_ver");
    int version = 0;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version;
}

Reply Record(const Account& account) {
    return Reply::Record({Reply::Text(account.uid), Reply::Text(account.name), Reply::Text(account.data)});
}

// [error, takeover, exists, isUid, isPassword, savedata_ver]
Reply TakeoverReply(const std::optional<Account>& account, bool exists, bool isUid, bool isPassword) {
    // Without an account the record is nil and the version 0. The three flags are passed
    // separately, so a taken name can be reported without showing whose it is.
    return Reply::Answer("", {account ? Record(*account) : Reply::Nil(), Reply::Bool(exists), Reply::Bool(isUid),
                              Reply::Bool(isPassword), Reply::Int(account ? account->savedataVer : 0)});
}

Reply Refused(const std::string& error) { return Reply::Answer(error, {Reply::Nil(), Reply::Bool(false), Reply::Bool(false), Reply::Bool(false), Reply::Int(0)}); }

Reply UnknownUid() { return TakeoverReply(std::nullopt, false, false, false); }

// Written as hex, so a uid has 32 characters.
constexpr int UidBytes = 16;

}  // namespace

AccountStore::AccountStore(std::unique_ptr<AccountStorage> storage)
    : storage_(std::move(storage)), iterations_(PasswordHash::DefaultIterations) {}

bool AccountStore::Answer(const std::string& route, const Fields& fields, Reply& reply) {
    bool answered = false;
    // The storage's step is opened before the mutex is taken. Reversing this in one method could
    // deadlock with a thread that holds the storage and waits for the mutex.
    storage_->Run([&] {
        std::lock_guard lock(mutex_);
        answered = AnswerLocked(route, fields, reply);
    });
    return answered;
}

bool AccountStore::AnswerLocked(const std::string& route, const Fields& fields, Reply& reply) {
    if (route.starts_with("Takeover/")) {
        // Nine is the length of "Takeover/", so "Takeover/CheckName" leaves "CheckName".
        reply = Takeover(route.substr(9), fields);
        // An unknown action comes back with status 404 and counts as not served, though reply has
        // been filled by then.
        return reply.status != 404;
    }
    if (route == "TakeOverUser/InsertTakeOverUser") {
        const std::string generateId = Field(fields, "generate_id");
        if (generateId.empty()) {
            reply = Reply::Answer("no generated id");
            return true;
        }
        storage_->AddMove(Move{generateId, Field(fields, "language"), Field(fields, "appVer"), Field(fields, "model")});
        reply = Reply::Answer("");
        return true;
    }
    return false;
}

Reply AccountStore::Takeover(const std::string& action, const Fields& fields) {
    const std::string name = Field(fields, "name");
    const std::string password = Field(fields, "password");
    if (action == "InsertData") {
        if (name.empty() || password.empty()) return Refused("an ID and a password are needed");
        // The name check and the Put run in the same locked step, so two requests to this store
        // cannot both claim one name.
        if (storage_->ByName(name)) return TakeoverReply(std::nullopt, true, false, false);
        Account account{0, PasswordHash::RandomHex(UidBytes), name, PasswordHash::Make(password, iterations_),
                        Field(fields, "data"), Version(fields), Field(fields, "generateId")};
        storage_->Put(account);
        return TakeoverReply(account, false, true, false);
    }
    if (action == "LoadFromUid") {
        const auto account = storage_->ByUid(Field(fields, "uid"));
        return account ? TakeoverReply(account, false, true, false) : UnknownUid();
    }
    if (action == "LoadFromNameAndPassword") {
        auto account = storage_->ByName(name);
        // An unknown name and a wrong password share one refusal; the account is tested first
        // because its hash is read next.
        if (!account || !PasswordHash::Matches(password, account->passwordHash))
            return Refused("the ID and the password do not match");
        // The account now belongs to the receiving device: a new uid, the old one forgotten.
        account->uid = PasswordHash::RandomHex(UidBytes);
        account->generateId = Field(fields, "generateId");
        // The id is unchanged, so this overwrites the entry, and a lookup with the former uid
        // finds nothing.
        storage_->Put(*account);
        return TakeoverReply(account, false, true, true);
    }
    if (action == "CheckName") return TakeoverReply(std::nullopt, storage_->ByName(name).has_value(), false, false);
    if (action == "CheckPassword") {
        const auto account = storage_->ByUid(Field(fields, "uid"));
        if (!account) return UnknownUid();
        return TakeoverReply(std::nullopt, false, true, PasswordHash::Matches(password, account->passwordHash));
    }
    if (action == "UpdateData") {
        auto account = storage_->ByUid(Field(fields, "uid"));
        if (!account) return UnknownUid();
        if (account->name != name) return Refused("the ID does not match the account");
        account->data = Field(fields, "data");
        account->savedataVer = Version(fields);
        storage_->Put(*account);
        return TakeoverReply(account, false, true, false);
    }
    if (action == "UpdateName" || action == "UpdatePassword") {
        auto account = storage_->ByUid(Field(fields, "uid"));
        if (!account) return UnknownUid();
        // These two actions read the current ID from "Name", capitalised, unlike the lower-case
        // "name" read at the top; field names are compared exactly.
        if (account->name != Field(fields, "Name") || !PasswordHash::Matches(password, account->passwordHash))
            return Refused("the ID and the password do not match");
        if (action == "UpdateName") {
            const std::string newName = Field(fields, "newName");
            if (newName.empty()) return Refused("a new ID is needed");
            // Keeping one's own name is allowed: account 3 renaming to a name held by 3 goes on,
            // but a name held by 5 answers with exists set.
            if (const auto holder = storage_->ByName(newName); holder && holder->id != account->id)
                return TakeoverReply(std::nullopt, true, true, true);
            account->name = newName;
        } else {
            const std::string newPassword = Field(fields, "newPassword");
            if (newPassword.empty()) return Refused("a new password is needed");
            account->passwordHash = PasswordHash::Make(newPassword, iterations_);
        }
        storage_->Put(*account);
        return TakeoverReply(account, false, true, true);
    }
    if (action == "SaveBeforeTakeOver") {
        const std::string generateId = Field(fields, "generate_id");
        if (generateId.empty()) return Reply::Answer("no generated id");
        storage_->AddBackup(Backup{generateId, Field(fields, "data"), Version(fields)});
        return Reply::Answer("");
    }
    Reply missing = Reply::Answer("no such action: Takeover/" + action);
    missing.status = 404;
    return missing;
}

template <typename Work>
auto AccountStore::Locked(Work&& work) const {
    // The result is default-constructed first and assigned inside the callback, because Run takes
    // a function returning void. The work therefore needs a non-void, default-constructible
    // result.
    std::invoke_result_t<Work&> result{};
    storage_->Run([&] {
        std::lock_guard lock(mutex_);
        result = work();
    });
    return result;
}

std::optional<Account> AccountStore::ByName(const std::string& name) const {
    return Locked([&] { return storage_->ByName(name); });
}

std::optional<Account> AccountStore::ByUid(const std::string& uid) const {
    return Locked([&] { return storage_->ByUid(uid); });
}

std::size_t AccountStore::Count() const {
    return Locked([&] { return storage_->Count(); });
}

std::vector<Backup> AccountStore::Backups(const std::string& generateId) const {
    return Locked([&] { return storage_->Backups(generateId); });
}

std::vector<Move> AccountStore::Moves() const {
    return Locked([&] { return storage_->Moves(); });
}

bool AccountStore::SetSaveDataVer(const std::string& name, int version) {
    return Locked([&] {
        auto account = storage_->ByName(name);
        if (!account) return false;
        account->savedataVer = version;
        storage_->Put(*account);
        return true;
    });
}

void AccountStore::SetHashIterations(int iterations) {
    std::lock_guard lock(mutex_);
    // The mutex alone is enough, as the storage is not touched. Zero or a negative count selects
    // the default.
    iterations_ = iterations > 0 ? iterations : PasswordHash::DefaultIterations;
}

}  // namespace testserver::account
