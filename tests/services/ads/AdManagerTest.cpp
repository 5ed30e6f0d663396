// The ad framework without a network: the weighted choice per spot, the language filter, and
// the end of the list fetch with its fallbacks.
#include <gtest/gtest.h>

#include <map>

#include "platform/Services.h"
#include "server/StringFormat.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSpotTable.h"
#include "support/HostTestFixture.h"

namespace {

using QM::Ad::AdDto;
using QM::Ad::AdJson;
using QM::Ad::AdManager;
using QM::Ad::AdStatus;

// By default an entry takes part in the choice: it is active and has no language filter. The type
// keeps its default, because the tests using this helper tell entries apart by id alone.
std::shared_ptr<AdDto> Entry(int id, int spot, int percent, bool active = true, std::optional<std::string> language = {}) {
    auto entry = std::make_shared<AdDto>();
    entry->id = id;
    entry->spot = spot;
    entry->active = active;
    entry->percent = percent;
    entry->language = std::move(language);
    return entry;
}

// An empty vector gives a list that is present but has no entries. That differs from a default
// AdJson, which has no list at all, and the tests below use both.
std::shared_ptr<AdJson> List(std::vector<std::shared_ptr<AdDto>> entries) {
    return std::make_shared<AdJson>(AdJson::AdList{std::move(entries)});
}

// Since 0 stands for no entry, test entries need ids other than 0.
int IdOf(const std::shared_ptr<AdDto>& entry) { return entry ? entry->id : 0; }

// Fixture for checking the choice in two ways: single draws pushed by hand into the host's random
// source for exact borders, and many seeded draws for the overall shares.
class AdManagerTest : public HostTestFixture {
protected:
    // How often each entry id (0: none) comes out of many choices for the spot.
    std::map<int, int> Shares(const std::shared_ptr<AdJson>& list, int spot, int calls) {
        // A fixed seed makes the counts the same on every run, so the tolerances in the share test
        // cannot fail by chance.
        platform::SeededRandom seeded(99);
        platform::Services::SetRandom(&seeded);
        std::map<int, int> counts;
        for (int i = 0; i < calls; ++i) ++counts[IdOf(AdManager::Judge(spot, list))];
        // The fixture's source has to go back before the return, or the services would keep a
        // pointer to the local generator.
        platform::Services::SetRandom(&random);
        return counts;
    }
};

TEST_F(AdManagerTest, JudgeDrawsAgainstTheWeightLeft) {
    const auto full = List({Entry(1, 3, 100)});
    // The bottom, the middle and the top of the range. Even a draw of 100 takes an entry of 100
    // percent, because equality counts as a hit.
    for (float draw : {0.0f, 55.5f, 100.0f}) {
        random.PushReal(draw);
        EXPECT_EQ(IdOf(AdManager::Judge(3, full)), 1);
    }
    const int drawsBefore = random.RealDraws();
    EXPECT_EQ(AdManager::Judge(4, full), nullptr);
    EXPECT_EQ(random.RealDraws(), drawsBefore) << "no entry of the spot: no draw";

    // 30 then 70: a draw above 30 leaves 70 to draw over, which the second always covers.
    const auto split = List({Entry(1, 2, 30), Entry(2, 2, 70)});
    random.PushReal(30.0f);
    EXPECT_EQ(IdOf(AdManager::Judge(2, split)), 1) << "a draw equal to the percent takes the entry";
    // 30.5 is above 30, so entry 1 is passed over and 100 - 30 = 70 is left. The second draw of 70
    // equals entry 2's percent and takes it.
    random.PushReal(30.5f);
    random.PushReal(70.0f);
    EXPECT_EQ(IdOf(AdManager::Judge(2, split)), 2);

    // 30 then 20: 50 % of the draws find no entry.
    const auto partial = List({Entry(1, 2, 30), Entry(2, 2, 20)});
    // 31 passes over the first entry and leaves 70. 20.5 is above 20, so the second is passed over
    // too and the spot stays empty.
    random.PushReal(31.0f);
    random.PushReal(20.5f);
    EXPECT_EQ(AdManager::Judge(2, partial), nullptr);

    // A percent at least the weight left always wins, here after 60 was passed over.
    const auto rest = List({Entry(1, 5, 60), Entry(2, 5, 100)});
    // 99 is above 60, which leaves 40. Entry 2's 100 is more than that, so even the highest draw
    // of 40 falls to it.
    random.PushReal(99.0f);
    random.PushReal(40.0f);
    EXPECT_EQ(IdOf(AdManager::Judge(5, rest)), 2);
}

TEST_F(AdManagerTest, SharesFollowThePercents) {
    const int calls = 4000;
    auto split = Shares(List({Entry(1, 2, 30), Entry(2, 2, 70)}), 2, calls);
    EXPECT_EQ(split[0], 0) << "30 + 70 never leaves the spot empty";
    // Of 4000 choices about 1200 should fall to entry 1 and 2800 to entry 2, each within 120.
    EXPECT_NEAR(split[1], calls * 0.3, calls * 0.03);
    EXPECT_NEAR(split[2], calls * 0.7, calls * 0.03);

    auto partial = Shares(List({Entry(1, 2, 30), Entry(2, 2, 20)}), 2, calls);
    EXPECT_NEAR(partial[1], calls * 0.3, calls * 0.03);
    // Entry 2 is reached in 70 percent of the choices and then wins 20 out of 70, which comes to
    // 20 percent overall, or about 800 of 4000. Percents are therefore shares of the whole, not of
    // what is left.
    EXPECT_NEAR(partial[2], calls * 0.2, calls * 0.03);
    EXPECT_NEAR(partial[0], calls * 0.5, calls * 0.03);
}

TEST_F(AdManagerTest, EntriesThatTakeNoPartDrawNothing) {
    device.systemLanguage = "Japanese";
    // Each element is passed over for its own reason: a null pointer, an inactive entry, a
    // language that is ruled out, and another spot. None of them may use up a random draw.
    const auto list = List({nullptr, Entry(1, 3, 100, false), Entry(2, 3, 100, true, "!japanese"), Entry(3, 7, 100)});
    EXPECT_EQ(AdManager::Judge(3, list), nullptr);
    EXPECT_EQ(random.RealDraws(), 0);
    EXPECT_EQ(AdManager::Judge(3, nullptr), nullptr);
    EXPECT_EQ(AdManager::Judge(3, std::make_shared<AdJson>()), nullptr) << "a nil list";
    EXPECT_EQ(AdManager::Judge(3, List({})), nullptr);
    EXPECT_EQ(AdManager::Judge(3), nullptr) << "before the fetch ends there is no list";
}

TEST_F(AdManagerTest, TheLanguageFilterMatchesWholeNamesInsideUntrimmedPieces) {
    struct Case {
        std::optional<std::string> filter;
        const char* device;
        bool admitted;
    };
    // Case is ignored, and a comma-separated piece matches when it contains the full device
    // language. So chinesesimplified admits Chinese, while chinese does not admit
    // ChineseSimplified, and ja is too short for Japanese. A leading ! rules the language out. A
    // missing or empty filter admits any language, but one made only of commas matches nothing and
    // admits none.
    const Case cases[] = {
        {std::nullopt, "Japanese", true},
        {"", "English", true},
        {"japanese", "Japanese", true},
        {" Japanese", "Japanese", true},
        {"ja", "Japanese", false},
        {"english,japanese", "Japanese", true},
        {"English", "Japanese", false},
        {"!japanese", "Japanese", false},
        {"!english,japanese", "Japanese", true},
        {",,", "English", false},
        {",!x,", "English", false},
        {"chinesesimplified", "Chinese", true},
        {"chinese", "ChineseSimplified", false},
        {"CHINESETRADITIONAL,korean", "ChineseTraditional", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter.value_or("<nil>")) + " on " + c.device);
        EXPECT_EQ(AdDto::JudgeLanguage(c.filter, c.device), c.admitted);
    }
}

TEST_F(AdManagerTest, TheLanguageTestIsKeptInTheEntry) {
    device.systemLanguage = "Japanese";
    const auto entry = Entry(1, 3, 100, true, "japanese");
    EXPECT_TRUE(entry->JudgeLanguage());
    // The first call stored its answer in the entry, so changing the device language afterwards
    // has no effect on it. The fresh entry below is judged under English and is refused.
    device.systemLanguage = "English";
    EXPECT_TRUE(entry->JudgeLanguage()) << "computed once";
    EXPECT_FALSE(Entry(2, 3, 100, true, "japanese")->JudgeLanguage());
}

// Sources are tried in order: a reply with entries, the stored list, then the built-in list. If
// none has entries, an empty reply still counts as Loaded with an empty list, while a null reply
// ends in FailedToLoad.
TEST_F(AdManagerTest, TheFetchsEndSettlesTheListInForce) {
    const auto builtIn = std::make_shared<AdManager>();
    // The ids show which source won: 9 is the built-in list, 5 the stored one and 1 the reply.
    builtIn->_useDefaultData = {Entry(9, 1, 100)};
    const auto bare = std::make_shared<AdManager>();
    auto noLastData = std::make_shared<AdManager>();
    // With stored data switched off and no built-in entries, a null reply leaves this manager
    // nothing to fall back on.
    noLastData->_useLastData = false;
    const std::string stored = StringFormat::Serialize(List({Entry(5, 1, 100)}));
    const std::string storedEmpty = StringFormat::Serialize(List({}));

    struct Case {
        const char* name;
        std::shared_ptr<const AdManager> settings;
        std::string lastData;
        std::shared_ptr<AdJson> reply;
        AdStatus status;
        int firstId;  // of the list in force; 0: no list, -1: an empty list
    };
    const Case cases[] = {
        {"a reply is in force", builtIn, stored, List({Entry(1, 1, 100)}), AdStatus::Loaded, 1},
        {"no reply: the stored list", builtIn, stored, nullptr, AdStatus::Loaded, 5},
        {"an empty reply: the stored list", bare, stored, List({}), AdStatus::Loaded, 5},
        {"stored list not allowed: the built-in one", noLastData, stored, nullptr, AdStatus::FailedToLoad, 0},
        {"an empty stored list: the built-in one", builtIn, storedEmpty, nullptr, AdStatus::Loaded, 9},
        {"an unreadable stored list: the built-in one", builtIn, "not a list", nullptr, AdStatus::Loaded, 9},
        {"an empty reply and nothing else", bare, "", List({}), AdStatus::Loaded, -1},
        {"nothing at all", bare, "", nullptr, AdStatus::FailedToLoad, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts again from Loading. The settings and the stored text must be in place
        // before FinishLoad, because that call decides which source is used.
        AdManager::ResetStatics();
        AdManager::SetInstance(c.settings);
        store.SetString(AdManager::LastDataKey, c.lastData);
        int heard = 0;
        std::shared_ptr<AdJson> heardList;
        AdManager::OnLoaded([&](const std::shared_ptr<AdJson>& list) {
            ++heard;
            heardList = list;
        });
        EXPECT_EQ(AdManager::AdStatus(), AdStatus::Loading);
        AdManager::FinishLoad(c.reply);
        EXPECT_EQ(AdManager::AdStatus(), c.status);
        // The handler is called once in every row, failures included. It then receives the same
        // null that AdView returns.
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(heardList, AdManager::AdView());
        const auto view = AdManager::AdView();
        // AdParameter has to be null for an empty list, since calling front on an empty vector is
        // undefined. That null is what gives -1 here.
        const int firstId = !view ? 0 : AdManager::AdParameter() ? AdManager::AdParameter()->front()->id : -1;
        EXPECT_EQ(firstId, c.firstId);
    }
    EXPECT_TRUE(log.ContainsError("AdManager: reading the stored ad list"));
}

TEST_F(AdManagerTest, AStoredListThatInflatesPastTheLimitCountsAsNone) {
    // One byte past the limit, the smallest size that has to be refused. The refusal is logged as
    // a read error and treated as if nothing were stored.
    const std::vector<std::uint8_t> zeros(StringFormat::MaxInflatedBytes + 1, 0);
    store.SetString(AdManager::LastDataKey, StringFormat::BytesToString(zeros));
    AdManager::SetInstance(std::make_shared<AdManager>());
    AdManager::FinishLoad(nullptr);
    EXPECT_EQ(AdManager::AdStatus(), AdStatus::FailedToLoad);
    EXPECT_TRUE(log.ContainsError("AdManager: reading the stored ad list"));
}

TEST_F(AdManagerTest, AHandlerThatThrowsLeavesTheOthersToHear) {
    AdManager::SetInstance(std::make_shared<AdManager>());
    int heard = 0;
    // The exception has to be caught around each handler, so that FinishLoad returns normally and
    // the other handler still hears the list.
    AdManager::OnLoaded([](const std::shared_ptr<AdJson>&) { throw std::runtime_error("broken"); });
    AdManager::OnLoaded([&](const std::shared_ptr<AdJson>&) { ++heard; });
    AdManager::FinishLoad(List({Entry(1, 1, 100)}));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.ContainsError("broken"));
}

TEST_F(AdManagerTest, TheShippedBuiltInListIsTheSpotTablesDefaultList) {
    const auto settings = AdManager::Instance();
    // Asserted rather than expected, because the loop below uses one index for both lists and
    // would read past the end if the sizes differed.
    ASSERT_EQ(settings->_useDefaultData.size(), QM::Ad::AdSpotTable::DefaultList.size());
    EXPECT_TRUE(settings->_useLastData);
    EXPECT_FALSE(settings->_url.Url().empty());
    for (std::size_t i = 0; i < QM::Ad::AdSpotTable::DefaultList.size(); ++i) {
        const auto& row = QM::Ad::AdSpotTable::DefaultList[i];
        const auto& entry = *settings->_useDefaultData[i];
        EXPECT_EQ(entry.id, row.id);
        EXPECT_EQ(entry.spot, row.spot);
        EXPECT_EQ(entry.type, row.type);
        EXPECT_EQ(entry.active, row.active);
        EXPECT_EQ(entry.percent, row.percent);
        EXPECT_TRUE(entry.JudgeLanguage());
    }
}

}  // namespace
