// The account-move client over real HTTP against the stand-in server's accounts: the fields
// each action sends, the stored uid and ID, the mismatch wipe and every way a call can fail.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "server/account/ChackUidReturn.h"
#include "server/account/Takeover.h"
#include "server/account/TakeoverCustom.h"
#include "server/account/UsedTakeover.h"

namespace {

using QM::TakeoverCustom;
using testserver::Fault;
using Reply = TakeoverCustom::Reply;

// Building a client makes it check the stored uid at once, and the outcome raises one of the four
// counters below. Tests of a later action therefore let that check finish with AllRequestsDone
// first, or clear the stored uid so that no check is sent. The uid and name are read through
// static methods, so all clients in a test see the same stored values.
class TakeoverCustomTest : public LoopbackApiFixture {
protected:
    void SetUp() override {
        LoopbackApiFixture::SetUp();
        // Quick password hashes: these tests are about the client, not the work factor.
        server.Accounts().SetHashIterations(1000);
    }

    // A client that records which of its four construction outcomes ran.
    std::unique_ptr<TakeoverCustom> Client(bool withMismatchHandler = true) {
        TakeoverCustom::ReplyAction mismatch;
        // Without this assignment the action stays empty, and the client then handles an unknown
        // uid as a known one.
        if (withMismatchHandler) mismatch = [this](Reply) { ++mismatches; };
        // The no-uid action can run inside this constructor, so the callbacks touch just the
        // fixture's counters and not the client being built.
        return std::make_unique<TakeoverCustom>([this] { ++noUids; }, [this](Reply) { ++matches; }, mismatch,
                                                [this] { ++failures; });
    }

    // An account on the server and this device holding it, as after a registration.
    std::string Registered(const std::string& name = "player1", const std::string& password = "pass1234") {
        auto client = Client();
        Reply reply;
        // A successful insert also stores the new uid and name on the device, which is why the uid
        // can be read from the store below.
        client->InsertData("gen-A", name, password, "{\"Coin\":5}", [&](Reply r) { reply = r; });
        EXPECT_TRUE(FramesUntil([&] { return reply != nullptr; }));
        // Clearing here lets a test count its own requests from zero.
        server.ClearJournal();
        return TakeoverCustom::Uid().value_or("");
    }

    int noUids = 0, matches = 0, mismatches = 0, failures = 0;
};

TEST_F(TakeoverCustomTest, EveryActionSendsItsFieldsSpelledAsTheServerReadsThem) {
    const std::string uid = Registered();
    // Registered passes gen-A to the server but the backup reads the ID from the store, so it has
    // to be written there as well.
    store.SetString(QM::User::GenerateIdKey, "gen-A");
    auto client = Client();
    ASSERT_TRUE(AllRequestsDone());
    // The construction check has already posted to LoadFromUid. Left in the journal, it would make
    // the first case find two entries instead of one.
    server.ClearJournal();

    // The order of the cases matters, since each runs on what the earlier ones left.
    // UpdatePassword turns pass1234 into pass5678, UpdateName needs pass5678 and makes the account
    // player2, and the transfer then signs in with that pair. InsertData stores a different uid,
    // so it follows all the cases that expect the first one.
    const struct {
        const char* route;
        std::function<void()> call;
        testserver::Fields fields;
    } cases[] = {
        {"Takeover/LoadFromUid", [&] { client->LoadData(); }, {{"uid", uid}}},
        {"Takeover/CheckName", [&] { client->CheckName("player1"); }, {{"name", "player1"}}},
        {"Takeover/CheckPassword", [&] { client->CheckPassword("pass1234"); }, {{"uid", uid}, {"password", "pass1234"}}},
        {"Takeover/UpdateData", [&] { client->UpdateData("{\"Coin\":6}"); },
         {{"uid", uid}, {"name", "player1"}, {"data", "{\"Coin\":6}"}, {"savedata_ver", "1"}}},
        {"Takeover/UpdatePassword", [&] { client->UpdatePassword("pass1234", "pass5678"); },
         {{"uid", uid}, {"Name", "player1"}, {"password", "pass1234"}, {"newPassword", "pass5678"}}},
        {"Takeover/UpdateName", [&] { client->UpdateName("pass5678", "player2"); },
         {{"uid", uid}, {"Name", "player1"}, {"password", "pass5678"}, {"newName", "player2"}}},
        {"Takeover/InsertData", [&] { client->InsertData("g", "other1", "pw12", "{}"); },
         {{"generateId", "g"}, {"name", "other1"}, {"password", "pw12"}, {"data", "{}"}, {"savedata_ver", "1"}}},
        {"Takeover/LoadFromNameAndPassword", [&] { client->TransferData("gen-B", "player2", "pass5678"); },
         {{"generateId", "gen-B"}, {"name", "player2"}, {"password", "pass5678"}, {"savedata_ver", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        c.call();
        // The calls are made without callbacks, so the end of all requests is the one sign that a
        // case is finished.
        ASSERT_TRUE(AllRequestsDone());
        const auto journal = server.Journal(c.route);
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].fields, c.fields);
        server.ClearJournal();
    }

    // The backup sends this device's id and its current save text.
    SaveData::SetCoin(4242);
    bool backedUp = false;
    client->SaveBeforeTakeOver([&](auto) { backedUp = true; });
    ASSERT_TRUE(FramesUntil([&] { return backedUp; }));
    // With at(0) an empty journal throws and fails the test, where an index would read past the
    // end.
    const auto fields = server.Journal("Takeover/SaveBeforeTakeOver").at(0).fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"generate_id", "gen-A"}));
    EXPECT_EQ(fields[1].first, "data");
    // The data field holds the whole save text, so the test looks for the coin value set above
    // instead of comparing the full string.
    EXPECT_NE(fields[1].second.find("\"Coin\":4242"), std::string::npos);
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"savedata_ver", "1"}));
    EXPECT_EQ(server.Accounts().Backups("gen-A").size(), 1u);

    // No line of the request log shows an account-move reply (only the backup's bare answer).
    for (const auto& line : log.Lines())
        if (line.text.find("Json:") != std::string::npos) {
            EXPECT_NE(line.text.find("Json:[\"\"]"), std::string::npos) << line.text;
        }
}

TEST_F(TakeoverCustomTest, WithoutAStoredUidTheCheckAnswersAtOnceAndSendsNothing) {
    auto client = Client();
    // No frame has run since construction, so a count of 1 proves that the answer did not wait for
    // a reply.
    EXPECT_EQ(noUids, 1) << "before the constructor returned";
    // A request sent by mistake could still be on its way, so the journal is read after the wait.
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_TRUE(server.Journal().empty());
    EXPECT_EQ(matches + mismatches + failures, 0);
}

TEST_F(TakeoverCustomTest, TheServerKeepsPasswordsOnlyAsSaltedHashes) {
    Registered("player1", "pass1234");
    // Both accounts use the same password, so nothing but the salt can make their hashes differ.
    Registered("player2", "pass1234");
    const auto one = server.Accounts().ByName("player1")->passwordHash;
    const auto two = server.Accounts().ByName("player2")->passwordHash;
    EXPECT_TRUE(one.starts_with("pbkdf2-sha256$1000$")) << one;
    EXPECT_EQ(one.find("pass1234"), std::string::npos);
    EXPECT_NE(one, two) << "each hash has its own salt";
}

TEST_F(TakeoverCustomTest, UidAndNameFlushWhenWrittenAndDeleteWithoutAFlush) {
    // Counting from this baseline keeps saves made during setup out of the result. The two writes
    // below must add exactly 2, one flush each.
    const int saves = store.SaveCount();
    TakeoverCustom::SetUid("u-1");
    TakeoverCustom::SetName("name");
    EXPECT_EQ(store.SaveCount(), saves + 2);
    EXPECT_EQ(TakeoverCustom::Uid(), "u-1");
    EXPECT_EQ(TakeoverCustom::Name(), "name");
    // An empty string and nullopt both delete the stored value. The count stays at saves + 2 while
    // the store reports unsaved changes, so the deletions are pending and not lost.
    TakeoverCustom::SetUid("");
    TakeoverCustom::SetName(std::nullopt);
    EXPECT_EQ(store.SaveCount(), saves + 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(TakeoverCustom::Uid(), std::nullopt);
    EXPECT_EQ(TakeoverCustom::Name(), std::nullopt);
}

TEST_F(TakeoverCustomTest, AKnownUidIsStoredAgainAndChecksAnswerWithTheirFlag) {
    const std::string uid = Registered();
    auto client = Client();
    // The client inside Registered found no uid and counted in noUids, so the first match belongs
    // to the client built here.
    ASSERT_TRUE(FramesUntil([&] { return matches == 1; }));
    EXPECT_EQ(TakeoverCustom::Uid(), uid);

    // Optionals separate "no answer yet" from "answered false". The wait below tests whether both
    // hold a value, so the false password answer still ends it.
    std::optional<bool> taken, matchesPassword;
    client->CheckName("player1", [&](bool answer) { taken = answer; });
    client->CheckPassword("wrong", [&](bool answer) { matchesPassword = answer; });
    ASSERT_TRUE(FramesUntil([&] { return taken && matchesPassword; }));
    EXPECT_TRUE(*taken);
    EXPECT_FALSE(*matchesPassword);
}

TEST_F(TakeoverCustomTest, UpdateNameStoresTheIdTheReplyCarries) {
    Registered();
    auto client = Client();
    ASSERT_TRUE(AllRequestsDone());
    Reply reply;
    client->UpdateName("pass1234", "renamed", [&](Reply r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    // The stored name is compared with the reply first and the requested name second, so storing
    // something other than what the server returned would show.
    EXPECT_EQ(TakeoverCustom::Name(), reply->takeover->name);
    EXPECT_EQ(TakeoverCustom::Name(), "renamed");
    EXPECT_TRUE(server.Accounts().ByName("renamed"));
}

TEST_F(TakeoverCustomTest, TransferStoresTheNewUidBeforeTheCallerSeesIt) {
    const std::string oldUid = Registered();
    // With the uid and name cleared, the new client sends no check, and a uid seen later can come
    // from the transfer alone.
    TakeoverCustom::SetUid(std::nullopt);
    TakeoverCustom::SetName(std::nullopt);
    auto client = Client();
    std::optional<std::string> storedAtCallback;
    // The store is read inside the callback, so the value is the one at that moment. Had the uid
    // been stored afterwards, the optional would stay empty and the wait would fail.
    client->TransferData("gen-B", "player1", "pass1234", [&](Reply) { storedAtCallback = TakeoverCustom::Uid(); });
    ASSERT_TRUE(FramesUntil([&] { return storedAtCallback.has_value(); }));
    EXPECT_NE(*storedAtCallback, oldUid) << "a transfer issues a new uid";
    EXPECT_FALSE(server.Accounts().ByUid(oldUid)) << "and forgets the old";
    EXPECT_EQ(TakeoverCustom::Name(), "player1");
}

TEST_F(TakeoverCustomTest, ATakenIdOnInsertCallsExistsThenFailureAndStoresNothing) {
    Registered("taken1");
    // Registered left a uid on the device. It is removed so that the check at the end can show
    // that the failed insert stored none.
    TakeoverCustom::SetUid(std::nullopt);
    auto client = Client();
    int exists = 0, failed = 0, succeeded = 0;
    // The callbacks are passed as success, failure, then taken ID. The last one throws on purpose:
    // the failure callback must still be reached, so the wait for failed == 1 would time out if
    // the exception stopped it.
    client->InsertData("g", "taken1", "pw12", "{}", [&](Reply) { ++succeeded; }, [&] { ++failed; }, [&](Reply) {
        ++exists;
        throw std::runtime_error("thrown by the taken-ID callback");
    });
    ASSERT_TRUE(FramesUntil([&] { return failed == 1; }));
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(TakeoverCustom::Uid());
    EXPECT_TRUE(log.ContainsError("InsertData : 同じ名前のデータが既に存在します"));
}

TEST_F(TakeoverCustomTest, ACutReplyIsNoMismatchAndReadsVersionZero) {
    Registered();
    auto client = Client();
    ASSERT_TRUE(AllRequestsDone());
    // The fault is set after the construction check has finished, so it cuts the reply to LoadData
    // and not the earlier one.
    server.SetFault("Takeover/LoadFromUid", Fault{Fault::Kind::MissingPositions});
    Reply reply;
    client->LoadData([&](Reply r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    EXPECT_EQ(reply->savedata_ver, 0);
    // A cut reply leaves isUid without a value, which differs from an explicit false. The mismatch
    // handler reacts to the explicit false, so it must stay at 0 here.
    EXPECT_FALSE(reply->isUid.has_value());
    EXPECT_EQ(mismatches, 0);
}

TEST_F(TakeoverCustomTest, WithoutAMismatchHandlerAnUnknownUidIsHandledAsKnown) {
    // The server has no account with this uid, so its answer is an explicit "unknown".
    TakeoverCustom::SetUid("forgotten-uid");
    auto client = Client(false);
    ASSERT_TRUE(AllRequestsDone());
    Reply reply;
    client->LoadData([&](Reply r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    // Comparing an optional with false holds when it contains false and fails when it is empty, so
    // this also proves that the server did answer.
    EXPECT_EQ(reply->isUid, false);
    // The construction check found no account record to store: a failure, nothing stored.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(TakeoverCustom::Uid(), "forgotten-uid");
}

TEST_F(TakeoverCustomTest, AReplyWithoutTheAccountRecordStoresNothing) {
    Registered();
    TakeoverCustom::SetUid(std::nullopt);
    TakeoverCustom::SetName(std::nullopt);
    auto client = Client();
    // The uid was cleared before the client was built, so no construction check is running and the
    // fault meets the transfer alone.
    server.SetFault("Takeover/LoadFromNameAndPassword", Fault{Fault::Kind::MissingPositions});
    bool failed = false, succeeded = false;
    client->TransferData("gen-B", "player1", "pass1234", [&](Reply) { succeeded = true; }, [&] { failed = true; });
    ASSERT_TRUE(FramesUntil([&] { return failed; }));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(TakeoverCustom::Uid());
    EXPECT_FALSE(TakeoverCustom::Name());
    EXPECT_TRUE(log.ContainsError("the reply has no account record"));
}

TEST_F(TakeoverCustomTest, EveryFaultKindEndsInTheFailureCallbackOnly) {
    const std::string uid = Registered();
    auto client = Client();
    ASSERT_TRUE(AllRequestsDone());
    // MissingPositions is left out because its effect depends on the action: LoadData accepts such
    // a reply, while a transfer fails on it.
    const Fault::Kind kinds[] = {Fault::Kind::ErrorText, Fault::Kind::ServerError500, Fault::Kind::Garbage,
                                 Fault::Kind::NilBody};
    for (const auto kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each round starts without the faults of the one before and then sets the current kind on
        // the five routes used below.
        server.ClearFaults();
        for (const char* action : {"LoadFromUid", "UpdateData", "UpdateName", "CheckName", "LoadFromNameAndPassword"})
            server.SetFault(std::string("Takeover/") + action, Fault{kind, "refused"});
        int failed = 0, succeeded = 0;
        // The auto parameter lets one lambda serve both kinds of callback: CheckName answers with
        // a bool, the others with a Reply.
        const auto ok = [&](auto) { ++succeeded; };
        const auto fail = [&] { ++failed; };
        client->LoadData(ok, fail);
        client->UpdateData("{}", ok, fail);
        client->UpdateName("pass1234", "newname", ok, fail);
        client->CheckName("x", ok, fail);
        client->TransferData("g", "player1", "pass1234", ok, fail);
        // Each of the five calls has to add one failure to reach 5. A call that succeeded would
        // leave the count at 4 and the wait would fail.
        ASSERT_TRUE(FramesUntil([&] { return failed == 5; }));
        ASSERT_TRUE(AllRequestsDone());
        EXPECT_EQ(succeeded, 0);
        EXPECT_EQ(mismatches, 0);
        // A successful rename or transfer would have replaced the stored name or uid, so unchanged
        // values show that no faulty reply was stored.
        EXPECT_EQ(TakeoverCustom::Uid(), uid);
        EXPECT_EQ(TakeoverCustom::Name(), "player1");
    }
}

// The game's instance: an explicit "unknown" wipes the store and registers a new player once;
// a reply cut before that position never wipes.
TEST_F(TakeoverCustomTest, TheGamesInstanceWipesOnceOnAnExplicitUnknownUid) {
    store.SetString(QM::User::GenerateIdKey, "gen-old");
    SaveData::SetCoin(12);
    TakeoverCustom::SetUid("forgotten-uid");
    // The first use builds the game's instance, which sends the construction check. LoadData then
    // asks again, so two "unknown" answers arrive and the second one tests the guard against
    // another wipe.
    UsedTakeover::Instance();
    UsedTakeover::Instance().LoadData();
    // The registration in the journal shows that the wipe has run. The ID is then empty until the
    // new player's reply is stored, so both conditions together mark the end of the sequence.
    ASSERT_TRUE(FramesUntil([&] { return server.Journal("User/Register").size() == 1 && !SaveData::GenerateId().empty(); }));
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(UsedTakeover::State(), UsedTakeover::UidState::UidMismatch);
    EXPECT_EQ(server.Journal("User/Register").size(), 1u) << "the second unknown answer does not wipe again";
    EXPECT_EQ(server.Journal("Takeover/LoadFromUid").size(), 2u);
    EXPECT_FALSE(TakeoverCustom::Uid());
    // The 12 coins set above are gone, and the wiped store reads 1000.
    EXPECT_EQ(SaveData::Coin(), 1000);
    EXPECT_NE(SaveData::GenerateId(), "gen-old");
    EXPECT_TRUE(server.HasUser(SaveData::GenerateId()));
    EXPECT_TRUE(log.Contains("UidMismatch"));
}

TEST_F(TakeoverCustomTest, TheGamesInstanceKeepsEverythingOnACutReply) {
    store.SetString(QM::User::GenerateIdKey, "gen-old");
    TakeoverCustom::SetUid("forgotten-uid");
    server.SetFault("Takeover/LoadFromUid", Fault{Fault::Kind::MissingPositions});
    UsedTakeover::Instance();
    ASSERT_TRUE(AllRequestsDone());
    // The state ends as NoUid although a uid is still stored, so it must not be read as proof that
    // the store is empty.
    EXPECT_EQ(UsedTakeover::State(), UsedTakeover::UidState::NoUid);
    EXPECT_TRUE(server.Journal("User/Register").empty());
    EXPECT_EQ(TakeoverCustom::Uid(), "forgotten-uid");
    EXPECT_EQ(SaveData::GenerateId(), "gen-old");
}

}  // namespace

namespace {

// Scene-start checks run on the same server, store and helpers as the client tests. They go
// through the static state of UsedTakeover, so the order of SetState, DeleteAll and CheckUID
// within a test decides the result.
class ChackUidReturnTest : public TakeoverCustomTest {};

TEST_F(ChackUidReturnTest, AKnownAccountUploadsTheCurrentSaveAtSceneStart) {
    Registered();
    // The server's copy still holds the 5 coins from Registered, so finding 3210 there later
    // proves that an upload took place.
    SaveData::SetCoin(3210);
    ChackUidReturn::CheckUID();
    ASSERT_TRUE(FramesUntil([&] { return !server.Journal("Takeover/UpdateData").empty(); }));
    // The journal shows just that the upload arrived. The account data is read after the request
    // has ended, when the server has stored it.
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(UsedTakeover::State(), UsedTakeover::UidState::UidExists);
    EXPECT_NE(server.Accounts().ByName("player1")->data.find("\"Coin\":3210"), std::string::npos);
}

TEST_F(ChackUidReturnTest, AfterAWipeTheNextSceneStartDoesNotWipeTheNewPlayer) {
    // The mismatch state and the wipe are set by hand, which gives the situation after an unknown
    // uid without needing that reply.
    UsedTakeover::SetState(UsedTakeover::UidState::UidMismatch);
    UsedTakeover::DeleteAll();
    ASSERT_TRUE(FramesUntil([&] { return !SaveData::GenerateId().empty(); }));
    const std::string registered = SaveData::GenerateId();
    ChackUidReturn::CheckUID();
    ASSERT_TRUE(AllRequestsDone());
    // The scene start resets the mismatch to None and returns without wiping. The unchanged ID and
    // the single registration below confirm it.
    EXPECT_EQ(UsedTakeover::State(), UsedTakeover::UidState::None);
    EXPECT_TRUE(log.Contains("ChackUidREturnで戻る"));
    EXPECT_EQ(SaveData::GenerateId(), registered);
    EXPECT_EQ(server.Journal("User/Register").size(), 1u);
}

TEST_F(ChackUidReturnTest, OneWipePerRunEvenWhenTheWipesRegistrationFailed) {
    // With this fault the wipe's registration fails and the ID stays empty, so the guard cannot
    // depend on a new ID being there.
    server.SetFault("User/Register", Fault{Fault::Kind::ServerError500});
    UsedTakeover::SetState(UsedTakeover::UidState::UidMismatch);
    UsedTakeover::DeleteAll();
    ASSERT_TRUE(AllRequestsDone());
    ASSERT_TRUE(SaveData::GenerateId().empty());
    // A failed registration is journaled too. The same count at the end therefore shows that the
    // scene start did not try again.
    ASSERT_EQ(server.Journal("User/Register").size(), 1u);
    // What the player did after the wipe stays.
    SaveData::SetCoin(777);
    ChackUidReturn::CheckUID();
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(UsedTakeover::State(), UsedTakeover::UidState::None);
    EXPECT_TRUE(log.Contains("ChackUidREturnで戻る"));
    EXPECT_EQ(SaveData::Coin(), 777);
    EXPECT_EQ(server.Journal("User/Register").size(), 1u);
}

}  // namespace

namespace {

// QM::Takeover works on the same stored uid and name as TakeoverCustom, so Registered and the
// static accessors serve these tests as well.
class OlderTakeoverTest : public TakeoverCustomTest {};

TEST_F(OlderTakeoverTest, SendsNoSaveVersionAndTheCurrentIdAsLowerCaseNameWhenRenaming) {
    const std::string uid = Registered();
    // All four actions are empty, because this test looks at the sent fields and not at the
    // outcomes.
    QM::Takeover client({}, {}, {}, {});
    ASSERT_TRUE(AllRequestsDone());
    server.ClearJournal();
    // The cases build on each other. The rename is refused, so the account remains player1 until
    // InsertData creates other1, and the transfer signs in with that new name and pw12.
    const struct {
        const char* route;
        std::function<void()> call;
        testserver::Fields fields;
    } cases[] = {
        {"Takeover/UpdateData", [&] { client.UpdateData("{}"); }, {{"uid", uid}, {"name", "player1"}, {"data", "{}"}}},
        {"Takeover/UpdatePassword", [&] { client.UpdatePassword("pass1234", "pass5678"); },
         {{"uid", uid}, {"Name", "player1"}, {"password", "pass1234"}, {"newPassword", "pass5678"}}},
        {"Takeover/UpdateName", [&] { client.UpdateName("pass5678", "player2"); },
         {{"uid", uid}, {"name", "player1"}, {"password", "pass5678"}, {"newName", "player2"}}},
        {"Takeover/InsertData", [&] { client.InsertData("g", "other1", "pw12", "{}"); },
         {{"generateId", "g"}, {"name", "other1"}, {"password", "pw12"}, {"data", "{}"}}},
        {"Takeover/LoadFromNameAndPassword", [&] { client.TransferData("g", "other1", "pw12"); },
         {{"generateId", "g"}, {"name", "other1"}, {"password", "pw12"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        c.call();
        ASSERT_TRUE(AllRequestsDone());
        ASSERT_EQ(server.Journal(c.route).size(), 1u);
        // The journal holds what was sent, whatever the server answered, so the refused rename can
        // be compared like the other cases.
        EXPECT_EQ(server.Journal(c.route)[0].fields, c.fields);
        server.ClearJournal();
    }
    // The stand-in server reads the current ID as "Name": the older rename is refused there.
    EXPECT_EQ(TakeoverCustom::Name(), "other1");
}

TEST_F(OlderTakeoverTest, AnExplicitUnknownUidReachesTheMismatchHandlerOnly) {
    TakeoverCustom::SetUid("forgotten-uid");
    int mismatch = 0, match = 0;
    // The first and last actions, for no uid and for failure, are left empty. A reply handled as a
    // match would show in the match count.
    QM::Takeover client({}, [&](auto) { ++match; }, [&](auto) { ++mismatch; }, {});
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(mismatch, 1);
    EXPECT_EQ(match, 0);
}

}  // namespace
