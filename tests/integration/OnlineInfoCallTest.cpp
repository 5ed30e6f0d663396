// The online info call over real HTTP on 127.0.0.1 against the local API server: the form it
// posts and the reply it decodes for the check before pairing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "online/lobby/Online.h"

namespace {

// Fetch is the common path: a test prepares the stored id, user row or fault on the server, runs
// Fetch, then reads the reply from info or the failure from failed. The server's journal supplies
// the other half of the check, namely what was actually posted. The preparation has to come before
// Fetch, which makes the call and waits for it to finish.
class OnlineInfoCallTest : public LoopbackApiFixture {
protected:
    // Runs the call and keeps the reply, or notes the failure.
    void Fetch() {
        info.reset();
        failed = false;
        // Both callbacks write into the fixture through this, hence the wait below before a test
        // reads either field. A failed ASSERT there leaves only Fetch, not the calling test.
        Online::CheckServerInformation([this](std::shared_ptr<Redezoriv::OnlineInfoJson> reply) { info = reply; },
                                       [this] { failed = true; });
        ASSERT_TRUE(AllRequestsDone());
    }

    std::shared_ptr<Redezoriv::OnlineInfoJson> info;
    bool failed = false;
};

TEST_F(OnlineInfoCallTest, AKnownPlayerGetsTheRowTheServersAndTheLifeRecord) {
    const std::string id = StoreId("gid-online-info-1");
    server.AddUser(id);
    Fetch();
    ASSERT_TRUE(info);
    ASSERT_NE(info->FirstRow(), nullptr);
    EXPECT_EQ(info->FirstRow()->online_ver, SaveData::OnlineLocalVersion);
    EXPECT_EQ(info->FirstRow()->maintenance, 0);
    EXPECT_GT(info->mst_server_no, 0);
    EXPECT_GT(info->friend_server_no, 0);
    EXPECT_EQ(info->server_no, 0);
    ASSERT_TRUE(info->beta);
    EXPECT_EQ(info->beta->active, 0);
    ASSERT_TRUE(info->userData);
    EXPECT_EQ(info->lifeCheck, 1);

    const auto posts = server.Journal("Online/GetOnlineInfoList");
    ASSERT_EQ(posts.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"success", "0"}, {"generate_id", id}, {"select_racket", Online::RacketText()}};
    // Comparing whole vectors also fixes the order and rules out extra fields.
    EXPECT_EQ(posts[0].fields, expected);
}

TEST_F(OnlineInfoCallTest, WithoutAnIdTheCallIsStillMadeAndCarriesNoLifeRecord) {
    Fetch();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->userData);
    EXPECT_EQ(info->lifeCheck, 0);
    const auto posts = server.Journal("Online/GetOnlineInfoList");
    ASSERT_EQ(posts.size(), 1u);
    // Index 1 is the second posted field: the id is sent empty, not left out.
    EXPECT_EQ(posts[0].fields[1], (std::pair<std::string, std::string>{"generate_id", ""}));
}

TEST_F(OnlineInfoCallTest, AFailedCallRunsTheFailureCallback) {
    server.SetFault("Online/GetOnlineInfoList", testserver::Fault{testserver::Fault::Kind::ServerError500, {}, {}});
    Fetch();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(info);
}

}  // namespace
