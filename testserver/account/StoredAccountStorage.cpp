/*
 * Keeps accounts, backups and completed moves in three SQL tables. The constructor creates the
 * tables; after that each query or insert is prepared, bound and run inside a backend transaction.
 * Run wraps a caller's whole piece of work in such a transaction, and the methods called from that
 * work open their own within it, so the backend's Transaction has to accept nested calls.
 */
#include "account/StoredAccountStorage.h"

#include "backend/Backend.h"

namespace testserver::account {

namespace {

// IF NOT EXISTS leaves tables from an earlier run as they are, so changing a column here does not
// alter an existing database. AUTOINCREMENT ids start at 1, which keeps 0 free for Put's new
// accounts, and uid and name are UNIQUE, so the database itself rejects a duplicate.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  data TEXT NOT NULL,
  savedata_ver INTEGER NOT NULL,
  generate_id TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS account_backups (
  backup INTEGER PRIMARY KEY AUTOINCREMENT,
  generate_id TEXT NOT NULL,
  data TEXT NOT NULL,
  savedata_ver INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS account_moves (
  move INTEGER PRIMARY KEY AUTOINCREMENT,
  generate_id TEXT NOT NULL,
  language TEXT NOT NULL,
  app_ver TEXT NOT NULL,
  model TEXT NOT NULL
);
)sql";

// The order matters: Find reads these columns by position into Account's members. The trailing
// space separates the WHERE that Find appends.
constexpr const char* AccountColumns = "SELECT id, uid, name, password_hash, data, savedata_ver, generate_id FROM accounts ";

}  // namespace

StoredAccountStorage::StoredAccountStorage(Backend& backend) : backend_(backend) {
    backend_.Transaction([&] { backend_.Db().Exec(Schema); });
}

void StoredAccountStorage::Run(const std::function<void()>& work) { backend_.Transaction(work); }

std::optional<Account> StoredAccountStorage::Find(const char* column, const std::string& value) const {
    if (value.empty()) return std::nullopt;
    return backend_.Transaction([&]() -> std::optional<Account> {
        // The column is one of this file's two names, never outside input.
        auto s = backend_.Db().Prepare(std::string(AccountColumns) + "WHERE " + column + " = ?");
        // The value is bound, not spliced in, so quotes in a name stay data. Parameters count from
        // 1, result columns from 0.
        s.Bind(1, value);
        if (!s.Step()) return std::nullopt;
        return Account{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int>(s.Int(5)), s.Text(6)};
    });
}

std::optional<Account> StoredAccountStorage::ByUid(const std::string& uid) const { return Find("uid", uid); }

std::optional<Account> StoredAccountStorage::ByName(const std::string& name) const { return Find("name", name); }

std::int64_t StoredAccountStorage::Put(Account account) {
    return backend_.Transaction([&] {
        Database& db = backend_.Db();
        auto s = account.id == 0
                     ? db.Prepare("INSERT INTO accounts (uid, name, password_hash, data, savedata_ver, generate_id) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                     : db.Prepare("UPDATE accounts SET uid = ?1, name = ?2, password_hash = ?3, data = ?4, "
                                  "savedata_ver = ?5, generate_id = ?6 WHERE id = ?7");
        s.Bind(1, account.uid).Bind(2, account.name).Bind(3, account.passwordHash).Bind(4, account.data);
        s.Bind(5, account.savedataVer).Bind(6, account.generateId);
        // Only the UPDATE has ?7; the first six parameters are the same in both statements.
        if (account.id != 0) s.Bind(7, account.id);
        s.Run();
        if (account.id != 0) return account.id;
        // Read from the same database object within the same transaction, before another insert
        // here can change the last id.
        auto last = db.Prepare("SELECT last_insert_rowid()");
        last.Step();
        return last.Int(0);
    });
}

std::size_t StoredAccountStorage::Count() const {
    return backend_.Transaction([&] {
        auto s = backend_.Db().Prepare("SELECT COUNT(*) FROM accounts");
        // COUNT(*) yields one row even for an empty table, so column 0 can be read after a single
        // Step.
        s.Step();
        return static_cast<std::size_t>(s.Int(0));
    });
}

void StoredAccountStorage::AddBackup(Backup backup) {
    backend_.Transaction([&] {
        auto s = backend_.Db().Prepare("INSERT INTO account_backups (generate_id, data, savedata_ver) VALUES (?, ?, ?)");
        s.Bind(1, backup.generateId).Bind(2, backup.data).Bind(3, backup.savedataVer);
        s.Run();
    });
}

std::vector<Backup> StoredAccountStorage::Backups(const std::string& generateId) const {
    return backend_.Transaction([&] {
        // Ordering by the growing key returns backups in the order they were added, as the
        // in-memory vector does.
        auto s = backend_.Db().Prepare(
            "SELECT generate_id, data, savedata_ver FROM account_backups WHERE generate_id = ? ORDER BY backup");
        s.Bind(1, generateId);
        std::vector<Backup> out;
        while (s.Step()) out.push_back(Backup{s.Text(0), s.Text(1), static_cast<int>(s.Int(2))});
        return out;
    });
}

void StoredAccountStorage::AddMove(Move move) {
    backend_.Transaction([&] {
        auto s = backend_.Db().Prepare(
            "INSERT INTO account_moves (generate_id, language, app_ver, model) VALUES (?, ?, ?, ?)");
        s.Bind(1, move.generateId).Bind(2, move.language).Bind(3, move.appVer).Bind(4, move.model);
        s.Run();
    });
}

std::vector<Move> StoredAccountStorage::Moves() const {
    return backend_.Transaction([&] {
        // The growing move key gives the order of arrival.
        auto s = backend_.Db().Prepare("SELECT generate_id, language, app_ver, model FROM account_moves ORDER BY move");
        std::vector<Move> out;
        while (s.Step()) out.push_back(Move{s.Text(0), s.Text(1), s.Text(2), s.Text(3)});
        return out;
    });
}

}  // namespace testserver::account
