// The local API server's state in its SQLite file: what a restart keeps, what each start's
// content file replaces, and a content file that does not parse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ApiServer.h"
#include "ContentFile.h"
#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "server/InstallReferrer.h"
#include "server/RankingCommunication.h"

namespace {

using testserver::ApiServer;
using testserver::Backend;

// Tests persistence by opening one database file with two servers in turn, and content loading by
// feeding the parser short texts. TempFolder gives each test a directory of its own and removes it
// with everything inside at the end. ServerOn opens a file with a new Backend, so what the second
// server knows can only have come from that file. The first server is closed by leaving its block
// before the second one opens.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/server-store-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed back.
        std::ofstream(File(name)) << text;
        return File(name);
    }

private:
    std::string path_;
};

// Each call makes its own Backend, so two servers on the same path share the file and no memory.
std::unique_ptr<ApiServer> ServerOn(const std::string& file) {
    return std::make_unique<ApiServer>(std::make_shared<Backend>(file));
}

class ServerStoreTest : public LoopbackApiFixture {
protected:
    // As a fixture member the folder outlives the locals of the test body, so servers are closed
    // before their files are removed.
    TempFolder folder;
};

// Builds up state through the real client where a route exists and directly for the online record,
// then reads it from a second server that has not started listening yet.
TEST_F(ServerStoreTest, ARestartOnTheSameFileKeepsPlayersReferrersAndRankings) {
    const std::string db = folder.File("server.db");
    std::string id;
    {
        auto first = ServerOn(db);
        ASSERT_TRUE(first->Start());
        UseLocalApiServer(*first);
        bool done = false;
        QM::User user;
        // Both callbacks end the wait, so a failed registration does not run into the frame limit;
        // the empty id below reveals it instead.
        user.Register([&](auto) { done = true; }, [&] { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        id = user.GenerateId();
        ASSERT_FALSE(id.empty());
        // The name is set before the points are posted, because the standing read after the
        // restart must carry it.
        SaveData::SetUserName("Rin");
        done = false;
        RankingCommunication::RankingPointAd(120, [&](auto) { done = true; }, [&] { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        done = false;
        // The last argument, 1'700'000'100, is the one expected back as begin. This call takes no
        // callback, hence the wait for all requests.
        QM::InstallReferrer::Register(id, "utm_source=club", 1'700'000'000, 1'700'000'100);
        ASSERT_TRUE(AllRequestsDone());
        // 1530 returns below as the rate and 15 as countAll.
        first->SetOnlineRecord(id, 1530, 9, 4, 15);
        first->Stop();
    }
    auto second = ServerOn(db);
    EXPECT_TRUE(second->HasUser(id));
    EXPECT_EQ(second->UserCount(), 1u);
    const auto standing = second->RankingOf(id);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->name, "Rin");
    EXPECT_EQ(standing->points, 120);
    EXPECT_EQ(standing->rate, 1530);
    // Transaction hands back what its function returns, so the lookup runs inside it and the
    // result is checked outside.
    const auto player = second->Store().Transaction([&] { return second->Store().FindPlayer(id); });
    ASSERT_TRUE(player);
    EXPECT_EQ(player->appVer, "1.2.3");
    EXPECT_EQ(player->countAll, 15);
    const auto referrer = second->Store().Transaction([&] { return second->Store().FindReferrer(id); });
    ASSERT_TRUE(referrer);
    EXPECT_EQ(referrer->referrer, "utm_source=club");
    EXPECT_EQ(referrer->begin, 1'700'000'100);

    // And it still answers the player: a login over the restarted server succeeds.
    ASSERT_TRUE(second->Start());
    // The client still points at the first server, so it must be redirected before the login.
    UseLocalApiServer(*second);
    bool loggedIn = false;
    QM::User user;
    // The failure callback does nothing, so a refused login shows up as the wait running out.
    user.Login([&](auto) { loggedIn = true; }, [] {});
    EXPECT_TRUE(FramesUntil([&] { return loggedIn; }));
}

// Neither server is started: users and content are handled without any network. The second content
// file has neither news nor extra, and both must be absent after it loads, while the user stays.
TEST_F(ServerStoreTest, EachStartReplacesTheContentAndKeepsThePlayers) {
    const std::string db = folder.File("server.db");
    {
        auto first = ServerOn(db);
        first->AddUser("keep-me");
        first->LoadContent(folder.Write("a.json", R"({"news": [{"news_number": 1}], "extra": 5})"));
    }
    auto second = ServerOn(db);
    second->LoadContent(folder.Write("b.json", R"({"notification": {"news_number": 2, "des1": "x"}})"));
    auto& store = second->Store();
    EXPECT_TRUE(second->HasUser("keep-me"));
    EXPECT_FALSE(store.Transaction([&] { return store.Content("news"); }));
    EXPECT_FALSE(store.Transaction([&] { return store.Content("extra"); }));
    // The content is kept as rewritten JSON, not as the file's text: spaces are gone and des1
    // comes before news_number although the file has them the other way round.
    EXPECT_EQ(store.Transaction([&] { return store.Content("notification"); }).value_or(""),
              R"({"des1":"x","news_number":2})");
}

TEST(ServerContentFile, AFileThatDoesNotParseIsNamedWithItsPosition) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is only the start of the message, so the parser's own wording after a
    // position is left open. In the first row, 3:23 is the closing brace right after the trailing
    // comma on the third line. List indexes count from 0, so news[1] is the second entry, and a
    // missing count is reported the same way as one of the wrong type.
    const Case cases[] = {
        {"{\n  \"news\": [\n    {\"news_number\": 1,}\n  ]\n}", "content.json:3:23: "},
        {"[1, 2]", "content.json:1:1: the content is not a JSON object"},
        {R"({"news": {"news_number": 1}})", "content.json: news is not a list"},
        {R"({"news": [{"news_number": "seven"}]})", "content.json: news[0].news_number is not a whole number"},
        {R"({"news": [{"news_number": 1}, {"title2": 3}]})", "content.json: news[1].title2 is not a text"},
        {R"({"notification": [1]})", "content.json: notification is not an object"},
        {R"({"present": {"id": 1}})", "content.json: present is not a list"},
        {R"({"present": [{"id": 1, "itemId": 2}]})", "content.json: present[0].count is not a whole number"},
        {R"({"present": [{"id": 1, "itemId": 2, "count": 5, "start": 7}]})", "content.json: present[0].start is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            testserver::ParseContent(c.text, "content.json");
            // Reached only when nothing was thrown, which is itself a failure for every row.
            ADD_FAILURE() << "parsed";
        } catch (const testserver::ContentError& e) {
            // substr stops at the end of a message shorter than expected, so such a message fails
            // the comparison without throwing.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.expected).size()), c.expected);
        }
    }
    // A file that cannot be read raises the same exception type as one that does not parse, so a
    // caller needs one handler.
    EXPECT_THROW(testserver::ReadContentFile("/nonexistent/content.json"), testserver::ContentError);
}

TEST(ServerContentFile, ABackendFileThatIsNoDatabaseIsRefused) {
    TempFolder folder;
    // The content must not be empty: SQLite accepts an empty file as a new database, but not one
    // that lacks its header.
    const std::string file = folder.Write("not.db", std::string(4096, 'x'));
    // The braces matter: with parentheses the statement would declare a variable called file
    // instead of constructing a Backend. SQLite may not look at the header until the first access,
    // so the constructor has to touch the file for this to throw.
    EXPECT_THROW(Backend{file}, testserver::DatabaseError);
}

}  // namespace
