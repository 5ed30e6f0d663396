/*
 * Keeps players, rankings, presents and content in SQLite tables, each method preparing its own
 * SQL and holding no rows in memory. The constructor opens the database and brings the tables up
 * to date before other methods run. Those methods neither lock nor begin a transaction themselves:
 * callers wrap them in Transaction(), which makes work of several statements take effect as a
 * whole. Most tables refer to players by foreign key, so PutPlayer has to come before writes to
 * them. Failed statements surface as DatabaseError, while a lookup that finds nothing gives
 * nullopt, false or an empty list.
 */
#include "backend/Backend.h"

namespace testserver {

namespace {

// Runs at each start, so each statement is IF NOT EXISTS and leaves a table that is already there
// untouched. A column added to this text therefore reaches an existing file only through an ALTER
// in CreateTables. The two present tables do not reference players, so a present can be stored for
// an id that has no player row. The AUTOINCREMENT keys of icons and present_claims record the
// order of insertion, which the listings sort by.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  generate_id TEXT PRIMARY KEY,
  language TEXT NOT NULL DEFAULT '',
  app_ver TEXT NOT NULL DEFAULT '',
  model TEXT NOT NULL DEFAULT '',
  rate INTEGER NOT NULL DEFAULT 0,
  count_all INTEGER NOT NULL DEFAULT 0,
  count_win INTEGER NOT NULL DEFAULT 0,
  icon INTEGER NOT NULL DEFAULT 0,
  racket TEXT NOT NULL DEFAULT '',
  life INTEGER NOT NULL DEFAULT 300,
  life_anchor INTEGER NOT NULL DEFAULT 0,
  video_day INTEGER NOT NULL DEFAULT 0,
  video_count INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS referrers (
  generate_id TEXT PRIMARY KEY REFERENCES players(generate_id),
  referrer TEXT NOT NULL,
  click INTEGER NOT NULL,
  begin INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS summaries (
  generate_id TEXT NOT NULL REFERENCES players(generate_id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (generate_id, name)
);
CREATE TABLE IF NOT EXISTS icons (
  post INTEGER PRIMARY KEY AUTOINCREMENT,
  generate_id TEXT NOT NULL REFERENCES players(generate_id),
  icon INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS bonus_days (
  generate_id TEXT NOT NULL REFERENCES players(generate_id),
  day TEXT NOT NULL,
  PRIMARY KEY (generate_id, day)
);
CREATE TABLE IF NOT EXISTS rankings (
  generate_id TEXT PRIMARY KEY REFERENCES players(generate_id),
  name TEXT NOT NULL DEFAULT '',
  password TEXT NOT NULL DEFAULT '',
  points INTEGER NOT NULL DEFAULT 0,
  season_points INTEGER NOT NULL DEFAULT 0,
  posted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS season_rewards (
  generate_id TEXT PRIMARY KEY REFERENCES players(generate_id),
  get_diamond INTEGER NOT NULL,
  reset_check_value INTEGER NOT NULL,
  ranking_num INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_presents (
  generate_id TEXT NOT NULL,
  present_id INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL,
  description TEXT NOT NULL,
  start INTEGER NOT NULL,
  end INTEGER NOT NULL,
  PRIMARY KEY (generate_id, present_id)
);
CREATE TABLE IF NOT EXISTS present_claims (
  claim INTEGER PRIMARY KEY AUTOINCREMENT,
  generate_id TEXT NOT NULL,
  present_id INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL,
  description TEXT NOT NULL,
  start INTEGER NOT NULL,
  end INTEGER NOT NULL,
  claimed_at INTEGER NOT NULL,
  UNIQUE (generate_id, present_id)
);
CREATE TABLE IF NOT EXISTS content (
  section TEXT PRIMARY KEY,
  body TEXT NOT NULL
);
)sql";

// SQLite hands integers back as 64 bits and this narrows them without a range check. The columns
// read through it are written from int values; points, times and present ids are wider and are
// read with Int() directly.
int Int32(std::int64_t value) { return static_cast<int>(value); }

// Ends before any WHERE or ORDER BY so that callers can append their own. The column order is what
// ReadRankingRow reads by index, so both must change together. The LEFT JOIN with COALESCE keeps a
// ranking row without a matching player in the result, with 0 for icon, wins and rate.
const char* const RankingSelect =
    "SELECT r.generate_id, r.name, r.password, r.points, r.season_points, r.posted, "
    "COALESCE(p.icon, 0), COALESCE(p.count_win, 0), COALESCE(p.rate, 0) "
    "FROM rankings r LEFT JOIN players p ON p.generate_id = r.generate_id";

// Expects the statement to stand on a row of RankingSelect. Column 0, the player's id, has no
// field in RankingRow; a caller that needs it reads it itself.
Backend::RankingRow ReadRankingRow(const Database::Statement& s) {
    Backend::RankingRow row;
    row.name = s.Text(1);
    row.password = s.Text(2);
    row.points = s.Int(3);
    row.seasonPoints = s.Int(4);
    row.posted = s.Int(5) != 0;
    row.icon = Int32(s.Int(6));
    row.countWin = Int32(s.Int(7));
    row.rate = Int32(s.Int(8));
    return row;
}

// Parameters 1..7 of a present's insert: the player, id, kind, count, text, start, end.
Database::Statement& BindPresent(Database::Statement& s, const std::string& generateId, const Backend::Present& p) {
    // The numbers match the order of the column lists in PutPlayerPresent and ClaimPresent.
    // Returning the statement lets ClaimPresent chain its extra parameter 8.
    s.Bind(1, generateId).Bind(2, p.id).Bind(3, p.itemId).Bind(4, p.count);
    return s.Bind(5, p.description).Bind(6, p.start).Bind(7, p.end);
}

// Every row of a present select by player (columns id, kind, count, text, start, end).
std::vector<Backend::Present> ReadPresents(Database::Statement& s, const std::string& generateId) {
    s.Bind(1, generateId);
    std::vector<Backend::Present> presents;
    while (s.Step())
        presents.push_back(Backend::Present{s.Int(0), Int32(s.Int(1)), Int32(s.Int(2)), s.Text(3), s.Int(4), s.Int(5)});
    return presents;
}

}  // namespace

Backend::Backend(const std::string& file) : db_(file) { CreateTables(); }

// Called from the constructor, outside Transaction(), so it takes the mutex itself.
void Backend::CreateTables() {
    std::lock_guard lock(mutex_);
    db_.Exec(Schema);
    // A file made before the server kept online life has the players without its columns.
    bool hasAnchor = false;
    auto columns = db_.Prepare("SELECT name FROM pragma_table_info('players')");
    while (columns.Step()) hasAnchor = hasAnchor || columns.Text(0) == "life_anchor";
    // life_anchor stands for all three columns, which are added together. Existing players get 0
    // in each, the same start as a new row has from the schema.
    if (!hasAnchor)
        db_.Exec("ALTER TABLE players ADD COLUMN life_anchor INTEGER NOT NULL DEFAULT 0; "
                 "ALTER TABLE players ADD COLUMN video_day INTEGER NOT NULL DEFAULT 0; "
                 "ALTER TABLE players ADD COLUMN video_count INTEGER NOT NULL DEFAULT 0;");
}

bool Backend::HasPlayer(const std::string& generateId) {
    auto s = db_.Prepare("SELECT 1 FROM players WHERE generate_id = ?");
    s.Bind(1, generateId);
    return s.Step();
}

std::size_t Backend::PlayerCount() {
    auto s = db_.Prepare("SELECT COUNT(*) FROM players");
    // COUNT(*) yields exactly one row even for an empty table, so the result of Step needs no
    // check.
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

// The insert writes all ten values, but for a known id the conflict branch touches just language,
// app_ver and model. A player with rate 1500 who registers again with a default Player (rate 0,
// life 300) thus keeps 1500 and the life stored before. The numbered parameters let the update
// reuse ?2 to ?4 without binding them twice. life_anchor and the video columns are not written
// here; SetOnlineLife does that.
void Backend::PutPlayer(const Player& player) {
    auto s = db_.Prepare(
        "INSERT INTO players (generate_id, language, app_ver, model, rate, count_all, count_win, icon, racket, life) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
        "ON CONFLICT(generate_id) DO UPDATE SET language = ?2, app_ver = ?3, model = ?4");
    s.Bind(1, player.generateId).Bind(2, player.language).Bind(3, player.appVer).Bind(4, player.model);
    s.Bind(5, player.rate).Bind(6, player.countAll).Bind(7, player.countWin).Bind(8, player.icon);
    s.Bind(9, player.racket).Bind(10, player.life);
    s.Run();
}

std::optional<Backend::Player> Backend::FindPlayer(const std::string& generateId) {
    auto s = db_.Prepare(
        "SELECT generate_id, language, app_ver, model, rate, count_all, count_win, icon, racket, life, "
        "life_anchor, video_day, video_count FROM players WHERE generate_id = ?");
    s.Bind(1, generateId);
    if (!s.Step()) return std::nullopt;
    // Fields are read by position, so a column added to the select belongs at its end, or the
    // indexes below must shift with it.
    Player p;
    p.generateId = s.Text(0);
    p.language = s.Text(1);
    p.appVer = s.Text(2);
    p.model = s.Text(3);
    p.rate = Int32(s.Int(4));
    p.countAll = Int32(s.Int(5));
    p.countWin = Int32(s.Int(6));
    p.icon = Int32(s.Int(7));
    p.racket = s.Text(8);
    p.life = Int32(s.Int(9));
    p.lifeAnchor = s.Int(10);
    p.videoDay = s.Int(11);
    p.videoCount = Int32(s.Int(12));
    return p;
}

// An UPDATE that matches no row is not an error: for an unknown id this and the other setters of
// player columns change nothing and report nothing.
void Backend::SetOnlineRecord(const std::string& generateId, int rate, int countAll, int countWin) {
    auto s = db_.Prepare("UPDATE players SET rate = ?, count_all = ?, count_win = ? WHERE generate_id = ?");
    s.Bind(1, rate).Bind(2, countAll).Bind(3, countWin).Bind(4, generateId);
    s.Run();
}

void Backend::SetIcon(const std::string& generateId, int icon) {
    auto s = db_.Prepare("UPDATE players SET icon = ? WHERE generate_id = ?");
    s.Bind(1, icon).Bind(2, generateId);
    s.Run();
}

void Backend::SetRacket(const std::string& generateId, const std::string& racket) {
    auto s = db_.Prepare("UPDATE players SET racket = ? WHERE generate_id = ?");
    s.Bind(1, racket).Bind(2, generateId);
    s.Run();
}

// Life and its anchor only mean something as a pair, as do the video count and its day, so one
// statement writes all four.
void Backend::SetOnlineLife(const std::string& generateId, int life, std::int64_t lifeAnchor, std::int64_t videoDay,
                            int videoCount) {
    auto s = db_.Prepare(
        "UPDATE players SET life = ?, life_anchor = ?, video_day = ?, video_count = ? WHERE generate_id = ?");
    s.Bind(1, life).Bind(2, lifeAnchor).Bind(3, videoDay).Bind(4, videoCount).Bind(5, generateId);
    s.Run();
}

// Keeps one referrer per player: a second call replaces the whole earlier row.
void Backend::PutReferrer(const std::string& generateId, const Referrer& referrer) {
    auto s = db_.Prepare("INSERT OR REPLACE INTO referrers (generate_id, referrer, click, begin) VALUES (?, ?, ?, ?)");
    s.Bind(1, generateId).Bind(2, referrer.referrer).Bind(3, referrer.click).Bind(4, referrer.begin);
    s.Run();
}

std::optional<Backend::Referrer> Backend::FindReferrer(const std::string& generateId) {
    auto s = db_.Prepare("SELECT referrer, click, begin FROM referrers WHERE generate_id = ?");
    s.Bind(1, generateId);
    if (!s.Step()) return std::nullopt;
    return Referrer{s.Text(0), s.Int(1), s.Int(2)};
}

void Backend::PutSummary(const std::string& generateId, const FieldList& fields) {
    // Positions count from 0 in the order of the list, and a name already stored keeps its first
    // position and gets just the new value. After a=1, b=2, posting b=3, a=4 reads back as a=4,
    // b=3. Names that the new list leaves out stay as they were.
    std::int64_t position = 0;
    for (const auto& [name, value] : fields) {
        auto s = db_.Prepare(
            "INSERT INTO summaries (generate_id, position, name, value) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(generate_id, name) DO UPDATE SET value = ?4");
        s.Bind(1, generateId).Bind(2, position++).Bind(3, name).Bind(4, value);
        s.Run();
    }
}

Backend::FieldList Backend::Summary(const std::string& generateId) {
    auto s = db_.Prepare("SELECT name, value FROM summaries WHERE generate_id = ? ORDER BY position");
    s.Bind(1, generateId);
    FieldList fields;
    while (s.Step()) fields.emplace_back(s.Text(0), s.Text(1));
    return fields;
}

// The history row and the player's current icon are two writes, so both belong in one transaction.
// Posting the same icon again adds another history row.
void Backend::RecordIconPost(const std::string& generateId, int icon) {
    auto s = db_.Prepare("INSERT INTO icons (generate_id, icon) VALUES (?, ?)");
    s.Bind(1, generateId).Bind(2, icon);
    s.Run();
    SetIcon(generateId, icon);
}

std::vector<int> Backend::IconPosts(const std::string& generateId) {
    auto s = db_.Prepare("SELECT icon FROM icons WHERE generate_id = ? ORDER BY post");
    s.Bind(1, generateId);
    std::vector<int> icons;
    while (s.Step()) icons.push_back(Int32(s.Int(0)));
    return icons;
}

bool Backend::BonusTaken(const std::string& generateId, const std::string& day) {
    auto s = db_.Prepare("SELECT 1 FROM bonus_days WHERE generate_id = ? AND day = ?");
    s.Bind(1, generateId).Bind(2, day);
    return s.Step();
}

void Backend::TakeBonus(const std::string& generateId, const std::string& day) {
    // The key (generate_id, day) makes a repeated confirmation a no-op instead of an error. OR
    // IGNORE does not cover the foreign key: an id without a player still fails.
    auto s = db_.Prepare("INSERT OR IGNORE INTO bonus_days (generate_id, day) VALUES (?, ?)");
    s.Bind(1, generateId).Bind(2, day);
    s.Run();
}

std::vector<std::pair<std::string, Backend::RankingRow>> Backend::RankingRows() {
    // Ids sort as text, not as numbers: "p10" comes before "p9".
    auto s = db_.Prepare(std::string(RankingSelect) + " ORDER BY r.generate_id");
    std::vector<std::pair<std::string, RankingRow>> rows;
    while (s.Step()) rows.emplace_back(s.Text(0), ReadRankingRow(s));
    return rows;
}

std::optional<Backend::RankingRow> Backend::FindRankingRow(const std::string& generateId) {
    auto s = db_.Prepare(std::string(RankingSelect) + " WHERE r.generate_id = ?");
    s.Bind(1, generateId);
    if (!s.Step()) return std::nullopt;
    return ReadRankingRow(s);
}

// Replaces the posted columns with the values given rather than adding to them, so points must
// already be the new totals. The icon, countWin and rate of the row passed in are ignored, since
// reads take them from players.
void Backend::PutRankingRow(const std::string& generateId, const RankingRow& row) {
    auto s = db_.Prepare(
        "INSERT INTO rankings (generate_id, name, password, points, season_points, posted) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(generate_id) DO UPDATE SET "
        "name = ?2, password = ?3, points = ?4, season_points = ?5, posted = ?6");
    s.Bind(1, generateId).Bind(2, row.name).Bind(3, row.password).Bind(4, row.points).Bind(5, row.seasonPoints);
    s.Bind(6, std::int64_t{row.posted ? 1 : 0});
    s.Run();
}

void Backend::EnsureRankingRow(const std::string& generateId) {
    // An existing row is left untouched, points included. A new one takes the schema's defaults:
    // empty name and password, zero points, and posted 0, so the player does not count as having
    // posted.
    auto s = db_.Prepare("INSERT OR IGNORE INTO rankings (generate_id) VALUES (?)");
    s.Bind(1, generateId);
    s.Run();
}

// Clears the season for all rows at once; the all-time points stay. Anything that depends on the
// season's standing has to be read before this call.
void Backend::ResetSeasonPoints() { db_.Exec("UPDATE rankings SET season_points = 0"); }

// One reward waits per player, so a new one replaces a reward that was not taken yet.
void Backend::PutSeasonReward(const std::string& generateId, const SeasonReward& reward) {
    auto s = db_.Prepare(
        "INSERT OR REPLACE INTO season_rewards (generate_id, get_diamond, reset_check_value, ranking_num) "
        "VALUES (?, ?, ?, ?)");
    s.Bind(1, generateId).Bind(2, reward.getDiamond).Bind(3, reward.resetCheckValue).Bind(4, reward.rankingNum);
    s.Run();
}

// Reads the reward, then deletes it, so a second call returns nullopt. Inside Transaction() a
// later failure in the same request rolls the delete back and the reward is still waiting.
std::optional<Backend::SeasonReward> Backend::TakeSeasonReward(const std::string& generateId) {
    auto s = db_.Prepare("SELECT get_diamond, reset_check_value, ranking_num FROM season_rewards WHERE generate_id = ?");
    s.Bind(1, generateId);
    if (!s.Step()) return std::nullopt;
    // The values are copied out while the select still stands on its row, before the delete
    // removes it.
    SeasonReward reward{Int32(s.Int(0)), Int32(s.Int(1)), Int32(s.Int(2))};
    auto remove = db_.Prepare("DELETE FROM season_rewards WHERE generate_id = ?");
    remove.Bind(1, generateId);
    remove.Run();
    return reward;
}

void Backend::PutPlayerPresent(const std::string& generateId, const Present& present) {
    // The key is the player together with the present id, so the same id may exist for several
    // players, and putting it again for one of them overwrites that copy.
    auto s = db_.Prepare(
        "INSERT OR REPLACE INTO player_presents (generate_id, present_id, item_id, count, description, start, end) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    BindPresent(s, generateId, present);
    s.Run();
}

std::vector<Backend::Present> Backend::PlayerPresents(const std::string& generateId) {
    auto s = db_.Prepare(
        "SELECT present_id, item_id, count, description, start, end FROM player_presents "
        "WHERE generate_id = ? ORDER BY present_id");
    return ReadPresents(s, generateId);
}

bool Backend::PresentClaimed(const std::string& generateId, std::int64_t presentId) {
    auto s = db_.Prepare("SELECT 1 FROM present_claims WHERE generate_id = ? AND present_id = ?");
    s.Bind(1, generateId).Bind(2, presentId);
    return s.Step();
}

// A plain INSERT, on purpose without OR IGNORE or OR REPLACE semantics: UNIQUE (generate_id,
// present_id) makes a second claim throw DatabaseError, which rolls back the surrounding
// transaction. PresentClaimed answers the question beforehand without an error.
void Backend::ClaimPresent(const std::string& generateId, const Present& present, std::int64_t atSeconds) {
    auto s = db_.Prepare(
        "INSERT INTO present_claims (generate_id, present_id, item_id, count, description, start, end, claimed_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    BindPresent(s, generateId, present).Bind(8, atSeconds);
    s.Run();
}

std::vector<Backend::Present> Backend::ClaimedPresents(const std::string& generateId) {
    // Sorted by the claim number rather than claimed_at, so claims made within the same second
    // still come back in a definite order.
    auto s = db_.Prepare(
        "SELECT present_id, item_id, count, description, start, end FROM present_claims "
        "WHERE generate_id = ? ORDER BY claim DESC");
    return ReadPresents(s, generateId);
}

// Sections absent from the map are gone afterwards. The delete and the inserts need one
// transaction, or a failure midway would leave the table partly filled.
void Backend::ReplaceContent(const std::map<std::string, std::string>& sections) {
    db_.Exec("DELETE FROM content");
    for (const auto& [section, body] : sections) {
        auto s = db_.Prepare("INSERT INTO content (section, body) VALUES (?, ?)");
        s.Bind(1, section).Bind(2, body);
        s.Run();
    }
}

// nullopt means that there is no such section; a section stored with an empty body comes back as
// an empty string.
std::optional<std::string> Backend::Content(const std::string& section) {
    auto s = db_.Prepare("SELECT body FROM content WHERE section = ?");
    s.Bind(1, section);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

}  // namespace testserver
