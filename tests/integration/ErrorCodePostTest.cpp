// Error-code posts over loopback: the exact form, fire and forget.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LoopbackApiFixture.h"
#include "services/ErrorCodeManager.h"

namespace {

class ErrorCodePostTest : public LoopbackApiFixture {};

// Each case gives the enum value, the optional number and the room, then the texts the form must
// carry for them. An absent number is still sent, as an empty int1.
TEST_F(ErrorCodePostTest, FormCarriesEveryFieldEvenWhenEmpty) {
    struct Case {
        ErrorCode code;
        std::optional<int> int1;
        std::string room;
        std::string code_text;
        std::string int1_text;
    };
    const std::vector<Case> cases = {
        {ErrorCode::E11, std::nullopt, "room-1", "11", ""},
        {ErrorCode::E12, std::nullopt, "", "12", ""},
        {ErrorCode::E13, 3, "room-9", "13", "3"},
    };
    for (const Case& c : cases) {
        // Without this the journal would still hold the previous case's post, and the count of one
        // below would fail from the second case on.
        server.ClearJournal();
        ErrorCodeManager::InsertErrorCode(c.code, "gid-1234", c.int1, c.room);
        ASSERT_TRUE(AllRequestsDone());
        auto posts = server.Journal("ErrorCode/InsertErrorCode");
        ASSERT_EQ(posts.size(), 1u);
        // The comparison is between ordered lists, so a field that is missing, added or moved
        // fails as surely as a wrong value.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"code", c.code_text}, {"generate_id", "gid-1234"}, {"int1", c.int1_text},
            {"string1", c.room},   {"app_ver", "1.2.3"}};
        EXPECT_EQ(posts[0].fields, expected) << c.code_text;
    }
}

TEST_F(ErrorCodePostTest, FailedPostChangesNothingAndIsOnlyLogged) {
    server.SetFault("ErrorCode/InsertErrorCode", testserver::Fault{testserver::Fault::Kind::ServerError500, {}, {}});
    // Exactly one journal entry after the 500 shows that a failed post is not sent again.
    ErrorCodeManager::InsertErrorCode(ErrorCode::E13, "gid-1234", 1, "");
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_EQ(server.Journal("ErrorCode/InsertErrorCode").size(), 1u);
}

}  // namespace
