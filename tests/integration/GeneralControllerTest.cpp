// The server-set settings over real HTTP on 127.0.0.1: which values each row changes, how the
// texts of row 10 are read, and that a failed or empty fetch applies nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "ServerContentFixture.h"
#include "data/ServerSave.h"
#include "data/StoredValue.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "server/settings/GeneralController.h"
#include "server/settings/MarketInduction.h"
#include "services/RateDialog.h"
#include "services/ReviewManager.h"

namespace {

using testserver::Fault;
using Row = testserver::ServerContent::GeneralRow;

// Every stored server value as text, by name.
std::map<std::string, std::string> StoredValues() {
    // Each value is read with the default from its own table entry, so a key that was never
    // written shows its built-in value. Writing a value equal to that default therefore counts as
    // no change. Floats become text with six decimals, and smaller differences are lost.
    std::map<std::string, std::string> values;
    auto& store = platform::Services::Store();
    for (const StoredValueInfo& info : ServerSave::Table()) {
        switch (info.kind) {
            case platform::ValueKind::Int: values[info.name] = std::to_string(store.GetInt(info.key, info.intDefault)); break;
            case platform::ValueKind::Float:
                values[info.name] = std::to_string(store.GetFloat(info.key, info.floatDefault));
                break;
            case platform::ValueKind::Text: values[info.name] = store.GetString(info.key, info.textDefault); break;
        }
    }
    return values;
}

// The names whose values differ.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    // The names come out in the map's alphabetical order, so the expected lists in the tests must
    // be sorted too. Both maps have to come from StoredValues, because at() throws for a name that
    // is missing from the earlier one.
    std::vector<std::string> names;
    for (const auto& [name, value] : after)
        if (before.at(name) != value) names.push_back(name);
    return names;
}

// A row with numbers only; all its texts are absent, which is not the same as empty.
Row Ints(int id, std::array<std::int32_t, 5> ints) { return Row{id, ints, {}}; }
// The numbers are fixed so that a test varies only the four speed texts. They differ from the
// built-in life and report values, so those names show up in Changed whenever the row is applied.
Row Row10(std::optional<std::string> s1, std::optional<std::string> s2, std::optional<std::string> s3,
          std::optional<std::string> s4) {
    return Row{10, {250, 90, 80, 1, 0}, {std::move(s1), std::move(s2), std::move(s3), std::move(s4), std::nullopt}};
}

// Each test sets the rows the loopback server will answer with, calls Fetch and then compares the
// stored values or statics. The controller is made anew for every test and starts without a
// MarketInduction unless the test attaches one.
class GeneralControllerTest : public ServerContentFixture {
protected:
    void SetUp() override {
        ServerContentFixture::SetUp();
        controller = platform::GameObject::Create("GeneralController")->AddComponent<GeneralController>();
    }

    // One title visit's fetch; true when receivedAction ran.
    bool Fetch() {
        // The callback writes to this local through a reference, so Fetch may return only after
        // all requests are done. A false result means the reply led to no callback, be it an empty
        // list or a failure.
        bool received = false;
        controller->GeneralGet([&] { received = true; });
        EXPECT_TRUE(AllRequestsDone());
        return received;
    }

    GeneralController* controller = nullptr;
};

TEST_F(GeneralControllerTest, RowsSixAndNineChangeExactlyTheirFiveValuesWithoutAFlush) {
    // Row 6 uses its first four numbers and row 9 only its first. The 99 and the 7s are there to
    // show up as an unexpected change if a position were read that should not be.
    server.SetGeneralRows({Ints(6, {3, 40, 20, 1, 99}), Ints(9, {0, 7, 7, 7, 7})});
    const auto before = StoredValues();
    // Taken before the fetch, because only the difference matters: the count must be the same
    // afterwards.
    const int saves = store.SaveCount();
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(Changed(before, StoredValues()),
              (std::vector<std::string>{"AdBannerActive", "AdInterstitialPlayCount", "RankingActive",
                                        "ResultBoostParcentReward", "ResultBoostTodayLimit"}));
    EXPECT_EQ(ServerSave::AdInterstitialPlayCount(), 3);
    EXPECT_EQ(ServerSave::ResultBoostParcentReward(), 40);
    EXPECT_EQ(ServerSave::ResultBoostTodayLimit(), 20);
    EXPECT_EQ(ServerSave::AdBannerActive(), 1);
    EXPECT_EQ(ServerSave::RankingActive(), 0);
    EXPECT_EQ(store.SaveCount(), saves) << "the values are written, the store is not flushed";
    EXPECT_TRUE(log.Contains("General取得成功: 2026/01/02 00:00:00"));
    const auto posted = server.Journal("General/GetGeneralList");
    ASSERT_EQ(posted.size(), 1u);
    // The request is a post without any form fields.
    EXPECT_TRUE(posted[0].fields.empty());
}

TEST_F(GeneralControllerTest, TheShippedRowsKeepEveryBuiltInValue) {
    // Attached before the fetch so that row 1 has a component to hand its version check to; the
    // LatestLog line expected below comes from there.
    controller->marketInduction = controller->GetGameObject().AddComponent<MarketInduction>();
    const auto before = StoredValues();
    // No rows are set here, so the server answers with the ones it starts with.
    EXPECT_TRUE(Fetch());
    EXPECT_TRUE(Changed(before, StoredValues()).empty());
    EXPECT_EQ(MarketInduction::ServerAppShow, 0);
    EXPECT_TRUE(log.Contains(MarketInduction::LatestLog));
}

TEST_F(GeneralControllerTest, RowTenWithABadSecondTextKeepsTheSpeedsFromThereOn) {
    // The first speed is good and the second is not. Reading stops at "abc", so 0.5 is stored
    // while "90" and "0.6" are dropped although both are valid numbers. Row 9 follows to show that
    // a bad text ends neither the list nor the callback.
    server.SetGeneralRows({Row10("0.5", "abc", "90", "0.6"), Ints(9, {0, 0, 0, 0, 0})});
    const auto before = StoredValues();
    EXPECT_TRUE(Fetch()) << "receivedAction still runs";
    // The life and report numbers of row 10 are applied in spite of the bad text, and
    // RankingActive proves that the next row was still handled. The three later speeds must not
    // appear here.
    EXPECT_EQ(Changed(before, StoredValues()),
              (std::vector<std::string>{"OnlineLifeMax", "OnlineLifeRecoveryTime", "OnlineLifeUseCount", "OnlineReport",
                                        "OnlineShuttleSpped", "RankingActive"}));
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSpped(), 0.5f);
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSppedEnemy(), 1.0f);
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSppedRev(), 100.0f);
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSpeedDown(), 0.75f);
    EXPECT_EQ(ServerSave::OnlineLifeMax(), 250);
    EXPECT_EQ(ServerSave::OnlineReport(), 1);
    // One error only: the speeds after the bad one are skipped silently rather than reported one
    // by one.
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == platform::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.ContainsError("OnlineShuttleSppedEnemy: \"abc\" is not a number"));
}

TEST_F(GeneralControllerTest, RowTenReadsPlainDecimalsAndRefusesWhatIsNoFiniteNumber) {
    struct Case {
        std::optional<std::string> text;
        std::optional<float> value;
    };
    // An empty second member means the text must be refused. Blanks around the number, a leading
    // plus and an exponent are accepted; hexadecimal, a second point and a decimal comma are not.
    // "3e40" fits a double but exceeds the largest float, about 3.4e38, so it must be refused as
    // well instead of turning into infinity.
    const Case cases[] = {
        {"0.72", 0.72f}, {"1", 1.0f},        {" 2.5 ", 2.5f},      {"+3", 3.0f},         {"-0.25", -0.25f},
        {"1e2", 100.0f}, {"NaN", {}},        {"nan", {}},          {"inf", {}},          {"-Infinity", {}},
        {"1e999", {}},   {"0,72", {}},       {"abc", {}},          {"", {}},             {std::nullopt, {}},
        {"0x10", {}},    {"1.5.2", {}},      {"3e40", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        std::string error;
        const auto value = GeneralController::ParseReal(c.text, error);
        // This has to be an ASSERT: the branch below dereferences both optionals, which is only
        // valid when they agree.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << error;
        if (value) {
            EXPECT_FLOAT_EQ(*value, *c.value);
        } else {
            // A refusal must always give a reason, since that text is what ends up in the log.
            EXPECT_FALSE(error.empty());
        }
    }

    // Over the wire, a refused first speed leaves all four as they were.
    for (const char* bad : {"NaN", "1e999", "0,72"}) {
        SCOPED_TRACE(bad);
        server.SetGeneralRows({Row10(bad, "2", "3", "4")});
        // Cleared in every round, so the error found below belongs to this text and not to the one
        // before.
        log.Clear();
        EXPECT_TRUE(Fetch());
        // 0.72 and 1.0 are the built-in values. The store is kept between the rounds, so they also
        // show that no earlier round wrote anything.
        EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSpped(), 0.72f);
        EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSppedEnemy(), 1.0f);
        EXPECT_TRUE(log.ContainsError("OnlineShuttleSpped: "));
    }
}

TEST_F(GeneralControllerTest, RowTenIgnoresADecimalCommaLocale) {
    // A device set to a language that writes 0,72 must still read the server's 0.72.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text setlocale points to may be overwritten by the next call.
    const std::string saved = previous ? previous : "C";
    // setlocale returns null and changes nothing when a locale is not installed, so skipping here
    // leaves the process as it was.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    server.SetGeneralRows({Row10("0.25", "1.5", "90.5", "0.5")});
    const bool received = Fetch();
    // The locale belongs to the whole process and would otherwise reach later tests. Under a comma
    // locale a parser that follows it, such as strtod, would stop at the point and read "0.25" as
    // 0.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(received);
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSpped(), 0.25f);
    EXPECT_FLOAT_EQ(ServerSave::OnlineShuttleSppedRev(), 90.5f);
}

TEST_F(GeneralControllerTest, IdsOutsideOneToTwelveChangeNothingAndARepeatedIdAppliesAgainLaterWinning) {
    // The ids lie just below, just above and well outside the known range. Their numbers are all
    // 1, so that a row taken for a known one would be likely to change something.
    server.SetGeneralRows({Ints(0, {1, 1, 1, 1, 1}), Ints(13, {1, 1, 1, 1, 1}), Ints(-4, {1, 1, 1, 1, 1})});
    const auto before = StoredValues();
    EXPECT_TRUE(Fetch());
    EXPECT_TRUE(Changed(before, StoredValues()).empty());

    // Row 9 comes twice with row 8 between them. Rows are applied in the order of the list, so
    // RankingActive goes to 0 and then to 5, and the row in the middle still takes effect.
    server.SetGeneralRows({Ints(9, {0, 0, 0, 0, 0}), Ints(8, {600, 5, 0, 0, 0}), Ints(9, {5, 0, 0, 0, 0})});
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(ServerSave::RankingActive(), 5);
    EXPECT_EQ(ServerSave::BoardChangeTime(), 600);
}

TEST_F(GeneralControllerTest, RowsTwoToFourSetTheRatingTextsInMemoryAndRowFiveTheExitLink) {
    // Rows 2 and 4 carry a switch, a show count and five texts each, for the two rating dialogs.
    // Row 3 fills its five texts with three Japanese ones and two English ones, which leaves no
    // place for the English "no" button. Row 5 reads only its first three texts.
    server.SetGeneralRows({
        Row{2, {1, 4, 0, 0, 0}, {"T-JP", "M-JP", "B-JP", "T-US", "M-US"}},
        Row{3, {0, 0, 0, 0, 0}, {"Q-JP", "Y-JP", "N-JP", "Q-EN", "Y-EN"}},
        Row{4, {1, 6, 0, 0, 0}, {"TT-JP", "TM-JP", "TB-JP", "TT-US", "TM-US"}},
        Row{5, {1, 0, 0, 0, 0}, {"Link", "https://example.com/", "Link EN", "unread", "unread"}},
    });
    // Remembered before the fetch, so the check compares with whatever the static held and needs
    // no copy of the wording.
    const std::string noEn = ReviewManager::secondRateButtonNoStringEN;
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(ServerSave::RateDialogUse, 1);
    EXPECT_EQ(ServerSave::RateDialogShowCount, 4);
    EXPECT_EQ(ServerSave::TitleRateDialogUse, 1);
    EXPECT_EQ(ServerSave::TitleRateDialogShowCount, 6);
    EXPECT_EQ(RateDialog::TitleStringJP, "T-JP");
    EXPECT_EQ(RateDialog::MessageStringUS, "M-US");
    EXPECT_EQ(RateDialog::TitleRateButtonStringJP, "TB-JP");
    EXPECT_EQ(RateDialog::TitleMessageStringUS, "TM-US");
    EXPECT_EQ(ReviewManager::secondRateMeesageString, "Q-JP");
    EXPECT_EQ(ReviewManager::secondRateButtonYStringEN, "Y-EN");
    EXPECT_EQ(ReviewManager::secondRateButtonNoStringEN, noEn) << "row 3 has no field for it";
    EXPECT_EQ(ServerSave::ServerUrlButtonUse2(), 1);
    EXPECT_EQ(ServerSave::ServerButtonUrlString2(), "https://example.com/");
    EXPECT_EQ(ServerSave::ServerButtonTitleStringEN2(), "Link EN");
    EXPECT_FALSE(store.HasKey("RateDialogUseSave")) << "the rating switches live in memory only";
}

TEST_F(GeneralControllerTest, RowOneWithoutAPromptStillStoresTheAnnouncedVersion) {
    // marketInduction is left unset here, unlike in the shipped rows test. The version, message
    // and switches must reach the statics all the same.
    server.SetGeneralRows({Row{1, {1, 1, 0, 0, 0}, {"2.0.0", "JP", "EN", "CN", std::nullopt}}});
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(MarketInduction::ServerAppVer, "2.0.0");
    EXPECT_EQ(MarketInduction::ServerAppMessageEN, "EN");
    EXPECT_EQ(MarketInduction::ServerAppShow, 1);
    EXPECT_EQ(MarketInduction::ServerAppForce, 1);
}

TEST_F(GeneralControllerTest, AnEmptyListOrAFailedFetchAppliesNothingAndSkipsTheCallback) {
    server.SetGeneralRows({});
    const auto before = StoredValues();
    // An empty list is not a failure: the callback is skipped, but no failure is logged.
    EXPECT_FALSE(Fetch());
    EXPECT_FALSE(log.Contains("General取得の失敗"));

    struct Case {
        Fault::Kind kind;
        const char* text;
    };
    const Case faults[] = {
        {Fault::Kind::ErrorText, "maintenance"}, {Fault::Kind::ServerError500, ""}, {Fault::Kind::Garbage, ""},
        {Fault::Kind::NilBody, ""},              {Fault::Kind::MissingPositions, ""},
    };
    // The row would set RankingActive to 0, so the comparison with the earlier values would notice
    // if any faulty reply were applied.
    server.SetGeneralRows({Ints(9, {0, 0, 0, 0, 0})});
    for (const Case& c : faults) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        server.SetFault("General/GetGeneralList", Fault{c.kind, c.text});
        log.Clear();
        EXPECT_FALSE(Fetch());
        // A reply cut to its error text has no list: nothing to apply, and no failure either.
        EXPECT_EQ(log.ContainsError("General取得の失敗"), c.kind != Fault::Kind::MissingPositions);
        EXPECT_TRUE(Changed(before, StoredValues()).empty());
    }
    server.ClearFaults();
    server.Stop();
    log.Clear();
    // With the server stopped there is no reply at all, and this must be logged like a failed
    // reply.
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(log.ContainsError("General取得の失敗"));
}

TEST_F(GeneralControllerTest, ExtraPositionsInTheReplyAndItsRowsAreSkipped) {
    server.SetGeneralRows({Ints(9, {0, 0, 0, 0, 0})});
    // Fields beyond the known ones must be passed over without shifting those that are read: row 9
    // still delivers its 0.
    server.SetFault("General/GetGeneralList", Fault{Fault::Kind::ExtraPositions, ""});
    EXPECT_TRUE(Fetch());
    EXPECT_EQ(ServerSave::RankingActive(), 0);
}

TEST_F(GeneralControllerTest, CommontSplitterSplitsAtTheAtSign) {
    // Absent and empty text both give an empty list, not a list with one empty piece. Between two
    // neighbouring signs the empty piece is kept, so "a@b@@c" gives four pieces.
    EXPECT_TRUE(GeneralController::CommontSplitter(std::nullopt).empty());
    EXPECT_TRUE(GeneralController::CommontSplitter("").empty());
    EXPECT_EQ(GeneralController::CommontSplitter("a@b@@c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(GeneralController::CommontSplitter("one"), (std::vector<std::string>{"one"}));
}

}  // namespace
