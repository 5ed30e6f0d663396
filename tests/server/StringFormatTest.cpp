/*
 * Checks the text form of records both ways: a record becomes MessagePack bytes, the bytes are
 * deflated, and the result is written as Base64. Fixed texts test reading alone, round trips test
 * writing and reading together, and bad texts are aimed at one layer each, so the type of
 * exception tells which layer refused them.
 */
#include <gtest/gtest.h>

#include "server/AdJson.h"
#include "server/StringFormat.h"
#include "server/UserJson.h"

namespace {

// Produced by another Deflate implementation (level 6 and level 9 with fixed codes), so the
// reader is checked against streams it did not write itself.
constexpr const char* UserJsonText = "m7Rg0rLEpGRDI+Nr/zPDTZcCAA==";
constexpr const char* AdJsonText = "m7Rg0nRGZobDKQwHpjOxMB6SY92Qmpeek1mcoZOVWJCYl1qcCgA=";

}  // namespace

TEST(StringFormat, FixedTextsDecode) {
    const auto user = StringFormat::Deserialize<std::shared_ptr<QM::UserJson>>(UserJsonText);
    ASSERT_TRUE(user && user->user);
    EXPECT_EQ(user->error, "");
    EXPECT_EQ(user->user->generateId, "abc123");
    EXPECT_EQ(user->user->serverDateTime, *platform::DateTime::FromParts(2026, 1, 2, 3, 4, 5));

    const auto ads = StringFormat::Deserialize<std::shared_ptr<QM::Ad::AdJson>>(AdJsonText);
    ASSERT_TRUE(ads && ads->adList);
    ASSERT_EQ(ads->adList->size(), 2u);
    EXPECT_TRUE((*ads->adList)[0]->active);
    EXPECT_FALSE((*ads->adList)[0]->language.has_value());
    EXPECT_EQ((*ads->adList)[1]->percent, 30);
    EXPECT_EQ((*ads->adList)[1]->language, "english,japanese");
}

TEST(StringFormat, RecordsAndAbsenceRoundTrip) {
    // Only the language is set, so the other members travel with their defaults, and the non-ASCII
    // text has to survive as UTF-8.
    auto ad = std::make_shared<QM::Ad::AdDto>();
    ad->language = "日本語";
    auto list = std::make_shared<QM::Ad::AdJson>(QM::Ad::AdJson::AdList{{ad}});
    list->error = "";
    const std::string text = StringFormat::Serialize(list);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto back = StringFormat::Deserialize<std::shared_ptr<QM::Ad::AdJson>>(text);
    // Comparing the shared pointers would compare addresses, so both records are serialized again
    // and their bytes compared.
    EXPECT_EQ(MessagePack::MessagePackSerializer::Serialize(back), MessagePack::MessagePackSerializer::Serialize(list));

    const std::string absent = StringFormat::Serialize(std::shared_ptr<QM::Ad::AdJson>());
    // A null pointer becomes the single MessagePack nil byte 0xc0 and reads back as null, which
    // keeps absence distinct from an empty record.
    EXPECT_EQ(StringFormat::StringToBytes(absent), std::vector<std::uint8_t>{0xc0});
    EXPECT_EQ(StringFormat::Deserialize<std::shared_ptr<QM::Ad::AdJson>>(absent), nullptr);
}

TEST(StringFormat, BadTextsRaiseErrors) {
    EXPECT_THROW(StringFormat::StringToBytes("not base64!"), std::invalid_argument);
    EXPECT_THROW(StringFormat::StringToBytes("QUJD"), std::invalid_argument) << "valid Base64, not Deflate";
    EXPECT_THROW(StringFormat::StringToBytes("m7Rg0rLE"), std::invalid_argument) << "a cut-off stream";
    // 0xa1 0x41 is the MessagePack string "A". It passes the Base64 and Deflate layers, so the
    // error comes from reading a string where a record is due.
    EXPECT_THROW(StringFormat::Deserialize<std::shared_ptr<QM::UserJson>>(StringFormat::BytesToString(std::vector<std::uint8_t>{0xa1, 0x41})),
                 MessagePack::MessagePackSerializationException);
    // A small text that inflates without end is stopped at the limit.
    const std::vector<std::uint8_t> zeros(StringFormat::MaxInflatedBytes + 1, 0);
    // The input is one byte over the limit. Its compressed text is short, so only a check on the
    // inflated size can stop it.
    EXPECT_THROW(StringFormat::StringToBytes(StringFormat::BytesToString(zeros)), std::length_error);
}

TEST(StringFormat, Base64PaddingForms) {
    const std::vector<std::uint8_t> bytes{'M', 'a', 'n'};
    for (std::size_t n = 0; n <= 3; ++n) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        // Lengths 0 to 3 cover the empty text and endings with two, one and no padding signs.
        EXPECT_EQ(StringFormat::FromBase64(StringFormat::ToBase64(part)), part);
    }
    EXPECT_EQ(StringFormat::ToBase64(bytes), "TWFu");
    EXPECT_EQ(StringFormat::ToBase64(std::vector<std::uint8_t>{'M'}), "TQ==");
    // Data after a padding sign is refused, not skipped.
    EXPECT_THROW(StringFormat::FromBase64("TQ=a"), std::invalid_argument);
}
