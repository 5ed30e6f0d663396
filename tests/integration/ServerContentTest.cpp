// The local API server's content: the shipped settings rows, a content file's sections, and
// the showcase content as the game decodes it over loopback HTTP.
#include <gtest/gtest.h>

#include <string>

#include "ServerContent.h"
#include "ServerContentFixture.h"
#include "server/content/Incentive.h"
#include "app/GameScenes.h"
#include "platform/SceneManager.h"
#include "server/content/IncentiveSample.h"
#include "server/settings/General.h"
#include "server/settings/GeneralSample.h"

namespace {

using testserver::ServerContent;

// Checks the local server's content at three levels: the rows and times as ServerContent holds
// them, the same content as the game decodes it over HTTP, and the sample screens that request it.
// The first level needs neither host nor server. The other two use the fixture's running server
// and step host frames until the replies are in. Content or a fault has to be set on the server
// before the call or scene that should see it.
const std::string ShowcasePath = std::string(TESTSERVER_CONTENT_DIR) + "/showcase.json";

TEST(ServerContentFile, TheShippedContentHoldsRowsOneToTwelveWithThePromptOffAndNoPromotions) {
    ServerContent content;
    // Fatal on failure, because the loop below indexes twelve rows.
    ASSERT_EQ(content.GeneralRows().size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(content.GeneralRows()[static_cast<std::size_t>(i)].id, i + 1);
    EXPECT_EQ(content.GeneralRows()[0].ints[0], 0) << "the update prompt is off";
    EXPECT_TRUE(content.IncentiveRows().empty());
}

// Loading merges the settings by id but is all or nothing: a file that fails anywhere leaves the
// earlier rows and promotions as they were.
TEST(ServerContentFile, AFileReplacesTheRowsOfItsIdsAndThePromotionsAndABrokenOneChangesNothing) {
    ServerContent content;
    std::string error;
    // Id 9 exists and is replaced, while id 20 is new and is added. The unknown "news" section
    // does not make the load fail.
    ASSERT_TRUE(content.LoadJson(R"({"general":[{"id":9,"int1":0},{"id":20,"string1":"x"}],
        "incentive":[{"id":2,"spot":1,"active":true,"start":"2026-01-01T00:00:00","end":"2026/02/01"}],
        "news":[{"title":"not ours"}]})",
                                 error))
        << error;
    // Twelve shipped rows plus id 20 make 13. Id 9 keeps its place at index 8 and id 20 goes to
    // the end at index 12.
    ASSERT_EQ(content.GeneralRows().size(), 13u);
    EXPECT_EQ(content.GeneralRows()[8].ints[0], 0);
    EXPECT_EQ(content.GeneralRows()[12].texts[0], "x");
    ASSERT_EQ(content.IncentiveRows().size(), 1u);
    EXPECT_EQ(content.IncentiveRows()[0].start, 1'767'225'600);
    // An end without a clock means midnight: 1 February is 31 days, or 2,678,400 seconds, after
    // the start.
    EXPECT_EQ(content.IncentiveRows()[0].end, 1'769'904'000);

    // In turn: no JSON, a list at the top, an object where a list belongs, a text as id, an
    // unreadable time, and a text where a boolean belongs.
    for (const char* broken : {"not json", "[1,2]", R"({"general":{}})", R"({"general":[{"id":"nine"}]})",
                               R"({"incentive":[{"id":1,"end":"yesterday"}]})", R"({"incentive":[{"active":"yes"}]})"}) {
        SCOPED_TRACE(broken);
        // Emptied each round, so a non-empty text proves that this load wrote it.
        error.clear();
        EXPECT_FALSE(content.LoadJson(broken, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(content.GeneralRows().size(), 13u);
        EXPECT_EQ(content.IncentiveRows().size(), 1u);
    }
    EXPECT_FALSE(content.LoadFile("/nonexistent/content.json", error));
}

TEST(ServerContentFile, TimesAreReadAsUtcDatesWithOrWithoutTheirClock) {
    EXPECT_EQ(ServerContent::ParseTime("1970/01/01 00:00:00"), 0);
    EXPECT_EQ(ServerContent::ParseTime("2026/01/02"), 1'767'312'000);
    EXPECT_EQ(ServerContent::ParseTime("2099-12-31T23:59:59"), 4'102'444'799);
    // Out-of-range parts, mixed separators and trailing text give no value at all; nothing is
    // clamped or read in part.
    for (const char* bad : {"", "2026/13/01", "2026/01/01 25:00:00", "2026/01-01", "2026/01/01 00:00:00 junk", "soon"})
        EXPECT_EQ(ServerContent::ParseTime(bad), std::nullopt) << bad;
}

class ShowcaseContentTest : public ServerContentFixture {};

TEST_F(ShowcaseContentTest, TheShowcaseTurnsThePromptAndACoinPromotionOnAsTheGameReadsThem) {
    std::string error;
    // Replaces content on a server that is already running, so it must come before the two
    // requests below.
    ASSERT_TRUE(server.LoadContent(ShowcasePath, error)) << error;

    std::shared_ptr<QM::GeneralJson> settings;
    // The temporary General object ends with this statement, before the wait, so the reply must
    // not depend on it.
    QM::General().GetGeneralList([&](auto reply) { settings = reply; });
    ASSERT_TRUE(StepUntil([&] { return settings != nullptr; }));
    ASSERT_TRUE(settings->generalList);
    // Still twelve: the showcase changes shipped rows and adds none.
    ASSERT_EQ(settings->generalList->size(), 12u);
    const QM::GeneralDto& row1 = *settings->generalList->front();
    EXPECT_EQ(row1.id, 1);
    EXPECT_EQ(row1.int1, 1);
    EXPECT_EQ(row1.int2, 0);
    EXPECT_EQ(row1.serverDateTime, platform::DateTime::FromUnixSeconds(ServerSeconds));

    bool answered = false;
    // The object is returned at once, but its list may be read only after the reply has come,
    // hence the wait on the flag.
    auto list = QM::Incentive::Create([&](auto) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(list->IncentiveDtoList);
    ASSERT_EQ(list->IncentiveDtoList->size(), 1u);
    const QM::IncentiveDto& promo = *list->IncentiveDtoList->front();
    EXPECT_TRUE(promo.active);
    EXPECT_TRUE(promo.last);
    EXPECT_EQ(promo.spot, 1);
    EXPECT_EQ(promo.incentiveType, 2);
    EXPECT_EQ(promo.incentiveVolume, 500);
    EXPECT_EQ(promo.start.ToText(), "2026/01/01 00:00:00");
    EXPECT_EQ(promo.end.ToText(), "2099/12/31 23:59:59");
    // A prefix test: rfind from position 0 can match only at the start, and a missing address
    // fails it.
    EXPECT_EQ(promo.url.value_or("").rfind("market://", 0), 0u);
}

class SampleScreensTest : public ServerContentFixture {
protected:
    void SetUp() override {
        ServerContentFixture::SetUp();
        GameScenes::RegisterAll();
    }
    // Loads a scene and returns once its requests have ended. The first wait is needed because
    // nothing is running until the scene makes its call, so waiting for zero running requests
    // alone could end too early. A failed assertion here leaves only this helper, not the calling
    // test.
    void Open(const char* scene) {
        const std::size_t asked = server.Journal().size();
        platform::SceneManager::LoadScene(scene);
        ASSERT_TRUE(StepUntil([&] { return server.Journal().size() > asked; }));
        ASSERT_TRUE(AllRequestsDone());
    }
};

TEST_F(SampleScreensTest, TheSettingsSampleLogsSuccessOrFailure) {
    Open(GeneralSample::SceneName);
    EXPECT_TRUE(log.Contains("Success"));
    // The first visit has ended by now, so only the reload below gets the undecodable body.
    server.SetFault("General/GetGeneralList", testserver::Fault{testserver::Fault::Kind::Garbage, ""});
    Open(GeneralSample::SceneName);
    EXPECT_TRUE(log.Contains("Failure"));
}

TEST_F(SampleScreensTest, ThePromotionsSampleJudgesItsSpotAndLogsTheListOrWhatIsMissing) {
    // The shipped content has no promotions, so this first visit covers the log text for a missing
    // list.
    Open(IncentiveSample::SceneName);
    EXPECT_TRUE(log.Contains("incentiveJson.incentiveList.Count == null"));

    std::string error;
    ASSERT_TRUE(server.LoadContent(ShowcasePath, error)) << error;
    // Makes sure the texts below come from the visit with the showcase content.
    log.Clear();
    Open(IncentiveSample::SceneName);
    // The sample's spot is 0 in the scene: the showcase's title promotion is not chosen.
    EXPECT_TRUE(log.Contains("incentiveDto : null"));
    // The list is logged in full even though no promotion fits the sample's spot.
    EXPECT_TRUE(log.Contains("\n[0] {\n\tid : 1,"));

    server.SetFault("Incentive/GetIncentiveList", testserver::Fault{testserver::Fault::Kind::ServerError500, ""});
    Open(IncentiveSample::SceneName);
    EXPECT_TRUE(log.Contains("Incentive.SetDefaultIncentive : Failure"));
}

}  // namespace
