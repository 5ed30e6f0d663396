// The two percent-encoders: the form's (a blank as "+", "*" kept) and the URI data's of a
// mail link (a blank as %20, "~" kept), both over the text's UTF-8 bytes.
#include <gtest/gtest.h>

#include "platform/HttpClient.h"

namespace {

TEST(HttpClientEncodingTest, FormAndUriDataEncodingsDifferOnlyWhereTheirRulesDo) {
    struct Case {
        const char* text;
        const char* form;
        const char* uriData;
    };
    const Case cases[] = {
        {"AZaz09-._", "AZaz09-._", "AZaz09-._"},
        {"a b", "a+b", "a%20b"},
        {"~", "%7E", "~"},
        {"*", "*", "%2A"},
        {"a&b=c+d", "a%26b%3Dc%2Bd", "a%26b%3Dc%2Bd"},
        {"1\n2\r\n", "1%0A2%0D%0A", "1%0A2%0D%0A"},
        {"【バグ】", "%E3%80%90%E3%83%90%E3%82%B0%E3%80%91", "%E3%80%90%E3%83%90%E3%82%B0%E3%80%91"},
        {"@:/?#%", "%40%3A%2F%3F%23%25", "%40%3A%2F%3F%23%25"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::HttpClient::PercentEncode(c.text), c.form);
        EXPECT_EQ(platform::HttpClient::EscapeDataString(c.text), c.uriData);
    }
}

}  // namespace
