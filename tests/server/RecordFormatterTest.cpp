/*
 * Checks how server records are turned into MessagePack bytes and back. A record travels as an
 * array with one element per key, and a type table must agree on the name and the key count.
 * Encode and Decode form the common path for records built in code, while Writer and FromHex
 * supply bytes the record formatters did not make, such as short, long or damaged replies. Bad
 * input must surface as MessagePackSerializationException, often with a given piece of text in its
 * message. Rendering a reply as JSON is checked at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/AdJson.h"
#include "server/NewsJson.h"
#include "server/content/PresentJson.h"
#include "server/NotificationOneJson.h"
#include "server/RecordOnlineDataJson.h"
#include "server/GeneratedResolverGetFormatterHelper.h"
#include "server/MessagePackSerializer.h"
#include "server/MvcUserMpo.h"
#include "server/RankingJson2.h"
#include "server/RateRankingJson.h"
#include "server/RateRankingRewardJson.h"
#include "server/UserJson.h"
#include "server/content/IncentiveJson.h"
#include "server/settings/GeneralJson.h"
#include "server/account/TakeoverCustomJson.h"
#include "server/account/TakeoverJson.h"

using MessagePack::MessagePackSerializationException;
using MessagePack::MessagePackSerializer;
using platform::DateTime;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "92c0" gives 0x92 and 0xc0. Empty text gives no bytes, which the
// malformed-reply table uses, and an odd last digit is dropped.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Builds MessagePack independently of the record formatters.
struct Writer {
    msgpack::sbuffer buffer;
    // The packer keeps a pointer to the buffer above, so the buffer must be declared first. A
    // copied Writer would go on writing into the original's buffer.
    msgpack::packer<msgpack::sbuffer> pk{&buffer};
    // Returns a copy, so the result stays valid when more is packed or the Writer is gone.
    Bytes Bytes_() const { return Bytes(buffer.data(), buffer.data() + buffer.size()); }
};

// Asks for a shared_ptr rather than a plain record, because a nil reply has to come back as null.
template <typename T>
std::shared_ptr<T> Decode(const Bytes& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
}

template <typename T>
Bytes Encode(const std::shared_ptr<T>& record) {
    return MessagePackSerializer::Serialize(record);
}

// Unpacks the bytes again to read the array header as written, independent of the record type. The
// array size has meaning only for an ARRAY value, hence the type check; a plain number is
// returned, so nothing refers to the handle afterwards.
std::uint32_t ArrayLength(const Bytes& bytes) {
    auto handle = MessagePackSerializer::Unpack(bytes);
    EXPECT_EQ(handle.get().type, msgpack::type::ARRAY);
    return handle.get().via.array.size;
}

// The result of FromParts is dereferenced unchecked, so the parts must form a real date.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, ms);
}

// A value record as the room service has them, to check the nil refusal.
struct TestValueRecord {
    static constexpr bool IsValueRecord = true;
    std::int32_t number = 0;
    // Lists the members that travel, in array order; a member left out would not be written.
    static constexpr auto MessagePackKeys() { return std::make_tuple(&TestValueRecord::number); }
};

}  // namespace

// Every record built so far: write it, check the array is exactly the record's key count
// (and the type table agrees), read it back and write it again byte for byte.
TEST(RecordFormatter, EveryRecordRoundTripsWithItsExactArrayLength) {
    auto user = std::make_shared<QM::UserDto>();
    user->generateId = "0123456789abcdef";
    // The 890 ms are there to show that fractions of a second survive the trip.
    user->serverDateTime = Utc(2026, 3, 4, 5, 6, 7, 890);
    // Has no key, so the value must be gone after decoding; this is checked near the end of the
    // test.
    user->name = "not carried";
    auto userJson = std::make_shared<QM::UserJson>();
    userJson->error = "";
    userJson->user = user;
    auto ad = std::make_shared<QM::Ad::AdDto>();
    *ad = QM::Ad::AdDto{7, 3, 1, true, 40, 2, "english,japanese"};
    // The null second entry shows that a list may hold a nil element and keep its length.
    auto adJson = std::make_shared<QM::Ad::AdJson>(QM::Ad::AdJson::AdList{{ad, nullptr}});
    auto base = std::make_shared<QM3::Mvc::Core::MessagePackObjectBase>(std::string("boom"));
    auto mvcUser = std::make_shared<QM3::Mvc::User::UserDto>();
    mvcUser->generateId = "g";
    auto mpo = std::make_shared<QM3::Mvc::User::UserMpo>();
    mpo->User = mvcUser;
    auto row = std::make_shared<RankingDto2>("プレイヤー", 1200, 1, 7, 33);
    // Mixes an absent optional with a null record, so both kinds of missing member are written and
    // read.
    auto ranking = std::make_shared<RankingJson2>(RankingJson2::RankingList{{row, nullptr}}, std::nullopt, row, nullptr);
    auto rate = std::make_shared<RateRankingJson>(RankingJson2::RankingList{{row}}, row);
    auto reward = std::make_shared<RateRankingRewardJson>(300, 2, 15, 1);
    auto general = std::make_shared<QM::GeneralDto>();
    *general = QM::GeneralDto{10, 300, 100, 100, 1, 0, "0.72", "1", "100", "0.75", std::nullopt,
                              Utc(2026, 1, 2, 3, 4, 5, 0)};
    auto generalJson = std::make_shared<QM::GeneralJson>();
    generalJson->generalList = QM::GeneralJson::GeneralList{{general, nullptr}};
    auto incentive = std::make_shared<QM::IncentiveDto>();
    incentive->id = 9;
    incentive->active = true;
    incentive->last = true;
    incentive->language = "japanese,!chinese";
    incentive->interval = -1;
    incentive->url = "https://example.com/";
    incentive->start = Utc(2026, 1, 1, 0, 0, 0, 0);
    incentive->end = Utc(2026, 12, 31, 23, 59, 59, 0);
    auto incentiveJson = std::make_shared<QM::IncentiveJson>();
    incentiveJson->incentiveList = QM::IncentiveJson::IncentiveList{{incentive}};
    auto newsItem = std::make_shared<QM::NewsDto>();
    newsItem->news_number = 7;
    newsItem->title1 = "お知らせ";
    newsItem->image_url3 = "http://127.0.0.1/n.png";
    auto news = std::make_shared<QM::NewsJson>(QM::NewsJson::NewsList{{newsItem, nullptr}});
    auto notice = std::make_shared<QM::NotificationOneDto>();
    notice->news_number = 4;
    notice->des2 = "Hello";
    auto noticeJson = std::make_shared<QM::NotificationOneJson>(notice);
    auto online = std::make_shared<QM::RecordOnlineDataDto>(1500, 30, 18);
    auto onlineJson = std::make_shared<QM::RecordOnlineDataJson>(online);
    auto account = std::make_shared<QM::TakeoverCustomDto>(QM::TakeoverCustomDto{"uid", "name", "{}"});
    auto accountJson = std::make_shared<QM::TakeoverCustomJson>(account);
    accountJson->error = "";
    accountJson->savedata_ver = 1;
    auto oldAccount = std::make_shared<QM::TakeoverDto>(QM::TakeoverDto{"uid", "name"});
    auto oldAccountJson = std::make_shared<QM::TakeoverJson>(oldAccount);

    using Helper = MessagePack::Resolvers::GeneratedResolverGetFormatterHelper;
    // Runs the whole set of checks for one record. A failed ASSERT leaves just this lambda, so the
    // remaining records are still checked.
    auto check = [&](auto record, const char* tableName) {
        using R = typename decltype(record)::element_type;
        SCOPED_TRACE(tableName);
        const Bytes bytes = Encode(record);
        ASSERT_EQ(ArrayLength(bytes), MessagePack::KeyCount<R>);
        // The table is reached by type through its index here, and by name further down; both lead
        // to the same kind of row.
        const auto* entry = Helper::Find(Helper::Index<R>());
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->typeName, tableName);
        EXPECT_TRUE(entry->built);
        EXPECT_EQ(entry->keys, static_cast<int>(MessagePack::KeyCount<R>));
        // Compares bytes instead of records, so the record types need no equality operator.
        EXPECT_EQ(Encode(Decode<R>(bytes)), bytes);
    };
    check(user, "QM.UserDto");
    check(userJson, "QM.UserJson");
    check(ad, "QM.Ad.AdDto");
    check(adJson, "QM.Ad.AdJson");
    check(base, "QM3.Mvc.Core.MessagePackObjectBase");
    check(mvcUser, "QM3.Mvc.User.UserDto");
    check(mpo, "QM3.Mvc.User.UserMpo");
    check(row, "RankingDto2");
    check(ranking, "RankingJson2");
    check(rate, "RateRankingJson");
    check(reward, "RateRankingRewardJson");
    check(general, "QM.GeneralDto");
    check(generalJson, "QM.GeneralJson");
    check(incentive, "QM.IncentiveDto");
    check(incentiveJson, "QM.IncentiveJson");
    // A list has no key count to compare, so its row is looked up by name and only has to be
    // marked as built.
    EXPECT_TRUE(Helper::Find("List<QM.GeneralDto>")->built);
    EXPECT_TRUE(Helper::Find("List<QM.IncentiveDto>")->built);
    check(newsItem, "QM.NewsDto");
    check(news, "QM.NewsJson");
    check(notice, "QM.NotificationOneDto");
    check(noticeJson, "QM.NotificationOneJson");
    auto present = std::make_shared<QM::PresentDto>();
    present->id = 12;
    present->itemId = 3;
    present->count = 7;
    present->description = "ラケットのプレゼント";
    present->start = Utc(2026, 1, 2, 3, 4, 5, 0);
    present->end = Utc(2026, 2, 1, 0, 0, 0, 0);
    auto presentJson = std::make_shared<QM::PresentJson>(QM::PresentJson::PresentList{{present}});
    check(present, "QM.PresentDto");
    check(presentJson, "QM.PresentJson");
    EXPECT_TRUE(Helper::Find("List<QM.PresentDto>")->built);
    // Pins the list's place in the table, as the checks for 5 and 9 do for two other lists. Moving
    // a row breaks them.
    EXPECT_EQ(Helper::Index<QM::PresentJson::PresentList>(), 6);
    check(online, "QM.RecordOnlineDataDto");
    check(onlineJson, "QM.RecordOnlineDataJson");
    EXPECT_TRUE(Helper::Find("List<QM.NewsDto>")->built);
    EXPECT_EQ(Helper::Index<QM::NewsJson::NewsList>(), 5);
    EXPECT_EQ(Decode<QM::NewsJson>(Encode(news))->newsDtoList->at(0)->title1, "お知らせ");
    check(account, "QM.TakeoverCustomDto");
    check(accountJson, "QM.TakeoverCustomJson");
    check(oldAccount, "QM.TakeoverDto");
    check(oldAccountJson, "QM.TakeoverJson");
    EXPECT_TRUE(Helper::Find("List<RankingDto2>")->built);
    EXPECT_EQ(Helper::Index<RankingJson2::RankingList>(), 9);

    // Equal bytes alone would not notice a field that is lost in writing, since it would be
    // missing both times. Single values are therefore compared with the originals from here on.
    const auto back = Decode<QM::UserJson>(Encode(userJson));
    ASSERT_TRUE(back->user);
    EXPECT_EQ(back->user->generateId, "0123456789abcdef");
    EXPECT_EQ(back->user->serverDateTime, user->serverDateTime);
    EXPECT_FALSE(back->user->name.has_value()) << "fields without a key never travel";
    const auto ads = Decode<QM::Ad::AdJson>(Encode(adJson));
    ASSERT_TRUE(ads->adList);
    ASSERT_EQ(ads->adList->size(), 2u);
    EXPECT_EQ((*ads->adList)[0]->percent, 40);
    EXPECT_EQ((*ads->adList)[0]->language, "english,japanese");
    // The null entry stays in its place instead of being left out, so positions in the list keep
    // their meaning.
    EXPECT_EQ((*ads->adList)[1], nullptr);
    // The formatter's name is built from the row's type name: QM.Ad.AdDto gets the prefix
    // MessagePack.Formatters. and the ending Formatter.
    EXPECT_EQ(Helper::FormatterName(*Helper::Find(17)), "MessagePack.Formatters.QM.Ad.AdDtoFormatter");
}

TEST(RecordFormatter, ShortArraysLeaveTrailingFieldsEmptyAndLongArraysAreSkipped) {
    Writer shortReply;  // only the error text
    shortReply.pk.pack_array(1);
    shortReply.pk.pack(std::string("oops"));
    const auto one = Decode<QM::UserJson>(shortReply.Bytes_());
    EXPECT_EQ(one->error, "oops");
    // The array ended before the user's position, so the member keeps its null default and no
    // error is raised.
    EXPECT_EQ(one->user, nullptr);

    Writer empty;
    empty.pk.pack_array(0);
    const auto none = Decode<QM::UserJson>(empty.Bytes_());
    EXPECT_FALSE(none->error.has_value());
    // An absent error text counts as success, so even an empty array reads as a successful reply.
    EXPECT_TRUE(none->IsSuccess());

    Writer longAd;  // 9 elements: the two extra are skipped, whatever they are
    longAd.pk.pack_array(9);
    longAd.pk.pack(1), longAd.pk.pack(2), longAd.pk.pack(3), longAd.pk.pack_true(), longAd.pk.pack(50), longAd.pk.pack(6);
    longAd.pk.pack(std::string("japanese"));
    // The extra elements are a map and an array holding a nil, so skipping has to pass over whole
    // nested values, not single bytes.
    longAd.pk.pack_map(1), longAd.pk.pack(1), longAd.pk.pack(std::string("x"));
    longAd.pk.pack_array(2), longAd.pk.pack_nil(), longAd.pk.pack(3.5);
    const auto ad = Decode<QM::Ad::AdDto>(longAd.Bytes_());
    EXPECT_EQ(ad->id, 1);
    EXPECT_EQ(ad->percent, 50);
    EXPECT_EQ(ad->language, "japanese");

    Writer shortAd;  // 3 elements: active, percent, reward, language stay empty
    shortAd.pk.pack_array(3), shortAd.pk.pack(9), shortAd.pk.pack(8), shortAd.pk.pack(7);
    const auto partial = Decode<QM::Ad::AdDto>(shortAd.Bytes_());
    // Position alone decides the field: 7 is the third element and lands in type.
    EXPECT_EQ(partial->type, 7);
    EXPECT_FALSE(partial->active);
    EXPECT_EQ(partial->percent, 0);
    EXPECT_FALSE(partial->language.has_value());
}

TEST(RecordFormatter, NilDiffersFromEmptyAndValueRecordsRefuseNil) {
    auto withNil = std::make_shared<QM::UserDto>();  // generateId absent
    const Bytes bytes = Encode(withNil);
    // Byte 0 is the array header, so byte 1 is where the first key, generateId, begins.
    EXPECT_EQ(bytes[1], 0xc0) << "an absent text is written as nil";
    EXPECT_FALSE(Decode<QM::UserDto>(bytes)->generateId.has_value());
    withNil->generateId = "";
    // Compared with an optional holding "", because an empty text must come back as present and
    // not as absent.
    EXPECT_EQ(Decode<QM::UserDto>(Encode(withNil))->generateId, std::optional<std::string>(""));

    const Bytes nil{0xc0};
    EXPECT_EQ(Decode<QM::UserJson>(nil), nullptr);
    // The bytes are an array of two (92), an empty text (a0) and nil (c0). The same three bytes
    // read as an ad reply give an absent list, not an empty one.
    EXPECT_EQ(Decode<QM::UserJson>(FromHex("92a0c0"))->user, nullptr) << "a nil user reads as no user record";
    EXPECT_FALSE(Decode<QM::Ad::AdJson>(FromHex("92a0c0"))->adList.has_value());

    // The handle has to outlive the Deserialize call below, which reads the object the handle
    // owns.
    auto handle = MessagePackSerializer::Unpack(nil);
    MessagePack::ReadContext ctx(8);
    try {
        // A value record has no null to stand for nil, so the formatter must throw where a record
        // behind a pointer would come back null.
        MessagePack::Formatter<TestValueRecord>::Deserialize(handle.get(), ctx);
        FAIL() << "a nil value record must not decode";
    } catch (const MessagePackSerializationException& e) {
        EXPECT_STREQ(e.what(), "typecode is null, struct not supported");
    }
}

// The three timestamp widths: 32-bit seconds, 64-bit with nanoseconds, 96-bit for instants
// before 1970 (year 1 included). The writer picks the shortest that holds the instant.
TEST(RecordFormatter, DateTimesAreTimestampsInAllThreeWidths) {
    struct Case {
        const char* name;
        DateTime value;
        std::uint8_t header;  // fixext 4 (d6), fixext 8 (d7) or ext 8 with 12 bytes (c7)
    };
    // Whole seconds in 2026 fit 32 bits, and 250 ms need the nanosecond field of the 64-bit form.
    // Instants before 1970 have negative seconds, which only the 96-bit form holds. The last tick
    // needs it too: its seconds, about 253 billion, exceed the 34 bits (about 17 billion) of the
    // 64-bit form.
    const Case cases[] = {
        {"32-bit", Utc(2026, 1, 2, 3, 4, 5), 0xd6},
        {"64-bit", Utc(2026, 1, 2, 3, 4, 5, 250), 0xd7},
        {"96-bit 1969", Utc(1969, 12, 31, 23, 59, 59), 0xc7},
        {"96-bit year 1", Utc(1, 1, 1), 0xc7},
        {"96-bit last tick", DateTime::FromTicks(DateTime::MaxTicks), 0xc7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = std::make_shared<QM::UserDto>();
        user->serverDateTime = c.value;
        const Bytes bytes = Encode(user);
        // Byte 0 is the array header and byte 1 the nil generateId, so the timestamp's header is
        // byte 2.
        EXPECT_EQ(bytes[2], c.header);
        EXPECT_EQ(Decode<QM::UserDto>(bytes)->serverDateTime, c.value);
    }
    // Read from fixed bytes: seconds 1 as 32-bit, as 64-bit with 500 ns, year 1 as 96-bit.
    EXPECT_EQ(Decode<QM::UserDto>(FromHex("92c0d6ff00000001"))->serverDateTime, Utc(1970, 1, 1, 0, 0, 1));
    // The upper 30 of the 64 bits are nanoseconds and the lower 34 seconds. 0x7d0 is 2000, and
    // shifting out the two bits that belong to the seconds leaves 500 ns, which is 5 ticks of 100
    // ns.
    const DateTime withNanos = Decode<QM::UserDto>(FromHex("92c0d7ff000007d000000001"))->serverDateTime;
    EXPECT_EQ(withNanos.Ticks(), Utc(1970, 1, 1, 0, 0, 1).Ticks() + 5);
    // Four bytes of nanoseconds, all zero, come before signed 64-bit seconds; fffffff1886e0900 is
    // -62135596800, the start of year 1.
    const DateTime yearOne = Decode<QM::UserDto>(FromHex("92c0c70cff00000000fffffff1886e0900"))->serverDateTime;
    EXPECT_EQ(yearOne, Utc(1, 1, 1));
    EXPECT_EQ(yearOne.Year(), 1);
    // A missing date-time reads as the empty one.
    EXPECT_EQ(Decode<QM::UserDto>(FromHex("91c0"))->serverDateTime, DateTime());
}

TEST(RecordFormatter, MalformedRepliesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        const char* hex;
        const char* reason;
        bool asAdEntry;  // else as a user record
    };
    // Each row breaks one rule. dd7fffffff announces 2147483647 elements and then ends, so the
    // header must be refused before room is made for them. a3ab promises three bytes of text and
    // brings one. ce80000000 is 2147483648, one more than Int32 holds. d601 carries extension type
    // 1, where a timestamp has -1 (ff). 3afff44180 is 253402300800 seconds, the first second of
    // year 10000.
    const Case cases[] = {
        {"huge array header", "dd7fffffff", "array header claims more elements", false},
        {"huge map header", "df7fffffff", "map header claims more entries", false},
        {"huge text header", "dbffffffff", "data ends inside a value", false},
        {"truncated", "92a3ab", "data ends inside a value", false},
        {"not an array", "a3616263", "expected an array", false},
        {"text where an integer belongs", "9301a13502", "expected an integer", true},
        {"integer beyond Int32", "91ce80000000", "does not fit Int32", true},
        {"other extension", "92c0d60100000001", "is not a timestamp", false},
        {"year 10000", "92c0c70cff000000000000003afff44180", "outside the years", false},
        {"no bytes", "", "no bytes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The two integer rows need a record whose leading fields are integers, which a user
            // record does not have.
            if (c.asAdEntry)
                Decode<QM::Ad::AdDto>(FromHex(c.hex));
            else
                Decode<QM::UserDto>(FromHex(c.hex));
            // Returns from the test, so the rows after one that wrongly decodes are not run.
            FAIL() << "decoded";
        } catch (const MessagePackSerializationException& e) {
            // Looks for a fragment only, so the message may carry more detail; the full text is
            // printed on a mismatch.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(RecordFormatter, NestingBeyondTheLimitIsRefused) {
    // A thousand arrays of one element, each inside the other, around a nil. The bytes are well
    // formed, so the depth is all ConvertToJson can object to.
    Bytes deep(1000, 0x91);
    deep.push_back(0xc0);
    EXPECT_THROW(MessagePackSerializer::ConvertToJson(deep), MessagePackSerializationException);
    EXPECT_THROW(Decode<QM::Ad::AdJson>(deep), MessagePackSerializationException);
}

TEST(RecordFormatter, PlainTypesAreServedOutsideTheTable) {
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::string>(MessagePackSerializer::Serialize(std::string("あ&="))), "あ&=");
    // -70000 lies below the 16-bit minimum of -32768, so this takes the 32-bit signed form.
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::int32_t>(MessagePackSerializer::Serialize(std::int32_t{-70000})), -70000);
    EXPECT_EQ(MessagePackSerializer::Serialize(std::int32_t{5}), Bytes{0x05}) << "integers in their shortest form";
}

TEST(RecordFormatter, JsonRenderingShowsTheReply) {
    // Two elements: the empty text a0 and an inner array. That one holds a6, a text of six bytes
    // reading abc123, and d6ff, a 32-bit timestamp whose 695735a5 is 1767323045 seconds, shown as
    // a quoted date.
    EXPECT_EQ(MessagePackSerializer::ConvertToJson(FromHex("92a092a6616263313233d6ff695735a5")),
              R"(["",["abc123","2026/01/02 03:04:05"]])");
    // A map keyed by a map holding a text that is not UTF-8 (found by the fuzzer).
    EXPECT_NO_THROW(MessagePackSerializer::ConvertToJson(FromHex("8181d46e2ba1a130")));
    // Maps keyed by maps, 50 deep: named, not rendered, so the text stays small.
    Bytes nested(50, 0x81);
    // This nil is the key of the innermost map; the 50 that follow are the values of the maps,
    // closing them from the inside out.
    nested.push_back(0xc0);
    nested.insert(nested.end(), 50, 0xc0);
    // Only the outermost map is rendered, with a placeholder for its key and its own null value.
    EXPECT_EQ(MessagePackSerializer::ConvertToJson(nested), R"({"<map key 0>":null})");
    // The byte ff cannot occur in UTF-8 and becomes U+FFFD (EF BF BD), while the A after it is
    // kept. The literal is split because \xBD followed directly by A would be read as one longer
    // hex escape.
    EXPECT_EQ(MessagePackSerializer::ConvertToJson(FromHex("a2ff41")), std::string("\"\xEF\xBF\xBD") + "A\"");
}
