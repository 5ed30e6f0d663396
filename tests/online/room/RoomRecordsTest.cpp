/*
 * Checks the room records against their MessagePack form, in which a record is an array and a
 * field is known by its position. Input is built by hand with Writer or hex, so reading is tested
 * apart from the formatters that write. Shorter arrays leave trailing fields at their defaults,
 * and longer ones have the extra positions skipped. The tests also cover nil, number widths,
 * oversized lengths and deep nesting, then round trips through the serializer, and last the member
 * constructors, which treat names differently from one another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "online/room/ActResponse.h"
#include "online/room/ComebackResult.h"
#include "online/room/CommandList.h"
#include "online/room/ConnectionResult.h"
#include "online/room/JoinResponse.h"
#include "online/room/JoinResult.h"
#include "online/room/KyokuInit.h"
#include "online/room/KyokuResult.h"
#include "online/room/ResultResponse.h"
#include "online/room/RoomMember.h"
#include "online/room/RoomRecordDecode.h"
#include "online/room/RoomBytes.h"
#include "server/GeneratedResolverGetFormatterHelper.h"
#include "server/MessagePackSerializer.h"
#include "support/GameTestFixture.h"

using namespace ServiceDefinition;
using MessagePack::MessagePackSerializer;
using RoomBytes::Bytes;
using RoomBytes::Hex;
using RoomBytes::Writer;

namespace {

constexpr const char* NilRefused = "typecode is null, struct not supported";

// A member as the room service writes it, with `elements` positions (17 is the full record;
// more adds unknown trailing positions).
void WriteMember(Writer& w, std::uint32_t elements) {
    // The header promises exactly as many values as the loop writes; a mismatch would leave the
    // reader out of step. With 16 elements the loop stops before LagSec, and with 18 the default
    // branch adds one unknown text.
    w.pk.pack_array(elements);
    for (std::uint32_t i = 0; i < elements; ++i) {
        switch (i) {
            case 0: w.pk.pack(std::string("room-1")); break;
            case 1: w.pk.pack(1200); break;
            case 2: w.pk.pack(3); break;
            case 3: w.pk.pack(2); break;
            case 4: w.pk.pack(std::string("ナナ")); break;
            case 5:
                // The game status is a nested array of its own: the turn flag, two time values,
                // connection type 1 (Ready) and the play data.
                w.pk.pack_array(5);
                w.pk.pack_true();
                w.pk.pack_float(2.5f);
                w.pk.pack_float(10.0f);
                w.pk.pack(1);
                w.pk.pack(std::string("1200_0_10_4"));
                break;
            case 6: w.pk.pack(std::string("7")); break;
            case 7: w.pk.pack(10); break;
            case 8: w.pk.pack(4); break;
            case 9: w.pk.pack(2); break;
            case 10: w.pk.pack(9); break;
            case 11: w.pk.pack(std::string("3_5_1")); break;
            case 12: w.pk.pack(2); break;
            case 13: w.pk.pack(std::string("English")); break;
            case 14: w.pk.pack(1); break;
            case 15: w.pk.pack(2); break;
            case 16: w.pk.pack_float(0.25f); break;
            default: w.pk.pack(std::string("unknown")); break;
        }
    }
}

// Forwards to the room decoder. The result holds either a value or an error text, so tests check
// Ok before they dereference value.
template <typename T>
RoomDecodeResult<T> Read(const Bytes& bytes) {
    return DecodeRoomRecord<T>(bytes);
}

// Adds nothing of its own; it gives these tests their suite name and the base fixture's log.
class RoomRecords : public GameTestFixture {};

}  // namespace

TEST_F(RoomRecords, MemberReadsFromSixteenSeventeenAndEighteenElements) {
    for (std::uint32_t elements : {16u, 17u, 18u}) {
        SCOPED_TRACE(elements);
        Writer w;
        WriteMember(w, elements);
        const auto result = Read<RoomMember>(w.Take());
        ASSERT_TRUE(result.Ok()) << result.error;
        const RoomMember& m = *result.value;
        EXPECT_EQ(m.RoomId, "room-1");
        EXPECT_EQ(m.Rate, 1200);
        EXPECT_EQ(m.PlayerId, 2);
        // The index is the player id minus one, so id 2 sits at index 1.
        EXPECT_EQ(m.GetPlayerIndex(), 1);
        EXPECT_EQ(m.Name, "ナナ");
        ASSERT_TRUE(m.gameStatus);
        EXPECT_TRUE(m.gameStatus->isMyTurn);
        EXPECT_EQ(m.gameStatus->connectType, ConnectType::Ready);
        EXPECT_EQ(m.gameStatus->PlayData, "1200_0_10_4");
        EXPECT_EQ(m.Select_Racket, "3_5_1");
        EXPECT_EQ(m.Platform, 2);
        EXPECT_EQ(m.NetType, 2);
        // A sender that stops at 16 elements gives no lag, which reads as 0.
        EXPECT_FLOAT_EQ(m.LagSec, elements >= 17 ? 0.25f : 0.0f);
        // Fields that never travel read as unknown, so a decoded member is never the default.
        EXPECT_EQ(m.GenerateId, "");
        EXPECT_EQ(m.Ver, "");
        EXPECT_EQ(m.UserId, -1);
        EXPECT_EQ(m.EventId, -1);
        EXPECT_EQ(m.DailyTicket, -1);
        EXPECT_FALSE(m.IsDefault());
        // The member id is the generated id, an underscore and the platform. The generated id does
        // not travel and is empty, so platform 2 gives _2.
        EXPECT_EQ(m.MemberId(), "_2");
    }
}

TEST_F(RoomRecords, DecodedMemberWithEmptyFieldsKeepsEmptyNameAndIdIsUnderscorePlatform) {
    const auto result = Read<JoinResult>(Hex("91 91 A0"));  // [[""]]
    ASSERT_TRUE(result.Ok()) << result.error;
    const RoomMember& m = result.value->RoomMember;
    EXPECT_EQ(m.RoomId, "");
    // The name was not sent and stays absent; decoding does not put in the placeholder name that
    // Create uses.
    EXPECT_FALSE(m.Name.has_value());
    EXPECT_FALSE(m.gameStatus) << "a missing status is absent";
    EXPECT_FALSE(m.IsDefault());
    EXPECT_EQ(m.MemberId(), "_0");
    // Player id 0 means no seat, and 0 minus one gives -1.
    EXPECT_EQ(m.GetPlayerIndex(), -1);
}

TEST_F(RoomRecords, NilValueRecordsAreRefusedAndNilReferenceRecordsAreAbsent) {
    // A nil in the members array of a KyokuInit, a nil JoinResult, and a nil member inside one.
    Writer members;
    // Six positions: a nil text, four zeros for the state and the times, and the member list. That
    // list holds one complete member and one nil, so the nil alone causes the refusal.
    members.pk.pack_array(6);
    members.pk.pack_nil();
    for (int i = 0; i < 4; ++i) members.pk.pack(0);
    members.pk.pack_array(2);
    WriteMember(members, 17);
    members.pk.pack_nil();
    const auto kyoku = Read<std::shared_ptr<KyokuInit>>(members.Take());
    EXPECT_FALSE(kyoku.Ok());
    EXPECT_EQ(kyoku.error, NilRefused);

    const auto joinNil = Read<JoinResult>(Hex("C0"));
    EXPECT_FALSE(joinNil.Ok());
    EXPECT_EQ(joinNil.error, NilRefused);
    // The outer record is present and just its member is nil, yet the same error comes back from
    // inside.
    const auto memberNil = Read<ComebackResult>(Hex("91 C0"));
    EXPECT_EQ(memberNil.error, NilRefused);
    const Bytes nil = Hex("C0");
    EXPECT_EQ(Read<ResultResponse>(nil).error, NilRefused);
    EXPECT_EQ(Read<ConnectionResult>(nil).error, NilRefused);
    EXPECT_EQ(Read<CommandList>(nil).error, NilRefused);

    // Reference records: nil reads as absent.
    ASSERT_TRUE(Read<std::shared_ptr<KyokuInit>>(nil).Ok());
    // The read succeeds and its value holds a null pointer, so callers need to check the pointer
    // as well as Ok.
    EXPECT_EQ(*Read<std::shared_ptr<KyokuInit>>(nil).value, nullptr);
    EXPECT_EQ(*Read<std::shared_ptr<ActResponse>>(nil).value, nullptr);
    EXPECT_EQ(*Read<std::shared_ptr<JoinResponse>>(nil).value, nullptr);
    EXPECT_EQ(*Read<std::shared_ptr<KyokuResult>>(nil).value, nullptr);
    EXPECT_EQ(*Read<std::shared_ptr<GameStatus>>(nil).value, nullptr);
    Writer nilStatus;
    // One wrapped member with six positions, in which the room id, name and status are nil. Unlike
    // a nil member, a nil field of these kinds reads as absent.
    nilStatus.pk.pack_array(1);
    nilStatus.pk.pack_array(6);
    nilStatus.pk.pack_nil();
    for (int i = 0; i < 3; ++i) nilStatus.pk.pack(0);
    nilStatus.pk.pack_nil();  // name
    nilStatus.pk.pack_nil();  // status
    const auto join = Read<JoinResult>(nilStatus.Take());
    ASSERT_TRUE(join.Ok()) << join.error;
    EXPECT_FALSE(join.value->RoomMember.gameStatus);
    EXPECT_FALSE(join.value->RoomMember.RoomId.has_value());
}

TEST_F(RoomRecords, KyokuInitOfSevenElementsLeavesRuleAbsentAndRoomNumberZero) {
    Writer w;
    // Seven positions end at Friend, so the two fields after it, the rule and the room number,
    // take their defaults.
    w.pk.pack_array(7);
    w.pk.pack(std::string(""));
    w.pk.pack(2);  // NextKyokuWait
    w.pk.pack_float(13.0f);
    w.pk.pack_float(3.0f);
    // Sent as a float 64 on purpose; the field is a float, and 6.5 survives the narrowing exactly.
    w.pk.pack_double(6.5);
    w.pk.pack_array(1);
    WriteMember(w, 17);
    w.pk.pack(std::string("abc"));
    const auto result = Read<std::shared_ptr<KyokuInit>>(w.Take());
    ASSERT_TRUE(result.Ok()) << result.error;
    // The first star opens the decode result and the second the shared pointer.
    const KyokuInit& k = **result.value;
    EXPECT_EQ(k.State, KyokuState::NextKyokuWait);
    EXPECT_FLOAT_EQ(k.DefaultUserHaveTime, 13.0f);
    EXPECT_FLOAT_EQ(k.OnePlayUseHaveTime, 6.5f);
    ASSERT_TRUE(k.Members());
    ASSERT_EQ(k.Members()->size(), 1u);
    EXPECT_EQ((*k.Members())[0].Name, "ナナ");
    EXPECT_EQ(k.Friend, "abc");
    EXPECT_FALSE(k.Rule.has_value());
    EXPECT_EQ(k.MstRoomId, 0);
}

TEST_F(RoomRecords, IntegersReadFromEveryWidthAndFailOutsideInt32) {
    // Any integer width is accepted as long as the value fits, so a 7 sent in 64 bits reads. The
    // last three rows fail: 2147483648 is one above the maximum, -2147483649 is one below the
    // minimum, and 1.0 is a float even though it is whole.
    const struct {
        const char* rate;  // the encoded Rate of a one-field member (position 1)
        bool reads;
        std::int32_t value;
    } cases[] = {
        {"05", true, 5},
        {"CC C8", true, 200},
        {"CD 04 B0", true, 1200},
        {"CE 7F FF FF FF", true, std::numeric_limits<std::int32_t>::max()},
        {"CF 00 00 00 00 00 00 00 07", true, 7},
        {"FF", true, -1},
        {"D0 9C", true, -100},
        {"D1 FC 18", true, -1000},
        {"D2 80 00 00 00", true, std::numeric_limits<std::int32_t>::min()},
        {"D3 FF FF FF FF FF FF FF FE", true, -2},
        {"CE 80 00 00 00", false, 0},
        {"D3 FF FF FF FF 7F FF FF FF", false, 0},
        {"CA 3F 80 00 00", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The prefix is one wrapped member of two elements with a nil room id, so the text from
        // the table lands on Rate.
        const auto result = Read<JoinResult>(Hex(std::string("91 92 C0 ") + c.rate));
        ASSERT_EQ(result.Ok(), c.reads) << result.error;
        // The value is looked at just for rows that read; a failed result has none to dereference.
        if (c.reads) {
            EXPECT_EQ(result.value->RoomMember.Rate, c.value);
        }
    }
}

TEST_F(RoomRecords, FloatsAreWrittenAsFloat32AndReadFromAnyNumber) {
    // The four rows are a float 32, a float 64, a small positive integer and a signed 8-bit -2.
    const struct {
        const char* lag;
        float value;
    } cases[] = {
        {"CA 3E 80 00 00", 0.25f},
        {"CB 3F E0 00 00 00 00 00 00", 0.5f},
        {"03", 3.0f},
        {"D0 FE", -2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lag);
        // One wrapped member whose array header, DC 00 11, gives its length in two bytes: 17.
        Bytes bytes = Hex("91 DC 00 11");
        // A nil takes one byte, so after the four header bytes position p sits at byte 4 + p. The
        // zeros put in below rely on that; the lag comes last because its length varies.
        for (int i = 0; i < 16; ++i) bytes.push_back(0xC0);
        for (const auto b : Hex(c.lag)) bytes.push_back(b);
        // Every position nil but LagSec: the nil texts and the nil status read as absent, the
        // nil numbers do not read, so put zeros where numbers go.
        for (const int position : {1, 2, 3, 7, 8, 9, 10, 12, 14, 15}) bytes[4 + static_cast<std::size_t>(position)] = 0x00;
        const auto member = Read<JoinResult>(bytes);
        ASSERT_TRUE(member.Ok()) << member.error;
        EXPECT_FLOAT_EQ(member.value->RoomMember.LagSec, c.value);
    }
    // LagSec is the last field of the last record, so the final five bytes are its encoding: CA
    // and the four bytes of 0.25.
    RoomMember written = RoomMember::Create();
    written.LagSec = 0.25f;
    const Bytes bytes = MessagePackSerializer::Serialize(JoinResult(written));
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), Hex("CA 3E 80 00 00"));
}

TEST_F(RoomRecords, HostileLengthsAndNestingFailAtOnce) {
    // Ten bytes that declare four billion elements.
    const auto huge = Read<std::shared_ptr<KyokuInit>>(Hex("DD FF FF FF FF C0 C0 C0 C0 C0"));
    EXPECT_FALSE(huge.Ok());
    // Five bytes remain after the header, and an element needs at least one, so the declared count
    // cannot be true. The error has to name the count, not merely a sudden end of input.
    EXPECT_NE(huge.error.find("more elements"), std::string::npos) << huge.error;
    // A text that declares 4294967295 bytes and brings one.
    const auto text = Read<ConnectionResult>(Hex("91 DB FF FF FF FF 61"));
    EXPECT_FALSE(text.Ok());
    // The oversized map sits at a second position, which ConnectionResult does not have, so
    // lengths are checked in skipped values too.
    const auto map = Read<ConnectionResult>(Hex("92 C0 DF FF FF FF FF 01"));
    EXPECT_FALSE(map.Ok());

    // Deep nesting at a position the reader does not know is still bounded.
    Bytes deep = Hex("92 C0");
    // A thousand arrays of one element, closed by a nil below. The bytes are well formed, so the
    // depth is the one reason to refuse them.
    for (int i = 0; i < 1000; ++i) deep.push_back(0x91);
    deep.push_back(0xC0);
    const auto nested = Read<ConnectionResult>(deep);
    EXPECT_FALSE(nested.Ok());
    EXPECT_NE(nested.error.find("nesting"), std::string::npos) << nested.error;
    // Empty input is an error as well, not a record full of defaults.
    EXPECT_FALSE(Read<ConnectionResult>(Bytes{}).Ok());
}

TEST_F(RoomRecords, EveryRecordRoundTripsWithItsKeyCountAndTableRow) {
    // Shared between the member and the direct GameStatus check further down.
    auto status = std::make_shared<GameStatus>();
    status->onePlayLifeTime = 1.5f;
    status->connectType = ConnectType::NoResponse;
    status->PlayData = "1500_1_20_11";
    // The full constructor takes 22 values, but a member has 17 keys on the wire. The other five
    // are the fields that read back as unknown, such as the generated id set to gen here.
    RoomMember member(std::string("room-9"), std::string("gen"), 2, 77, std::string("1.2.0"), 3, 4, 1500, 5, 1,
                      std::string("Aoi"), status, std::string("12"), 20, 11, 3, 0, std::string("2_10_3"),
                      std::string("Japanese"), 0, 2, 0.12f);
    ActResponse act;
    act.SetMembers(std::vector<RoomMember>{member, RoomMember::Create()});
    // The second entry is absent rather than empty; the end of the test checks that it comes back
    // absent.
    act.SetCommandList(TextList{{std::string("0~3~1"), std::nullopt}});
    JoinResponse joinResponse;
    joinResponse.SetMembers(std::vector<RoomMember>{member});
    KyokuInit kyoku(std::string("restore"), KyokuState::Playing, 13.0f, 3.0f, 6.5f, std::vector<RoomMember>{member},
                    std::string("0"), std::string("11_3"), 4);
    KyokuResult kyokuResult;
    kyokuResult.onlineResult = "done";
    kyokuResult.nextKyokuWaitTime = 5;

    using Helper = MessagePack::Resolvers::GeneratedResolverGetFormatterHelper;
    // The pointer carries a type and is null at every call, so it must not be dereferenced. The
    // key count is compared twice, in the resolver's table and in KeyCount, because the two could
    // drift apart.
    auto checkRow = [](auto* type, const char* name, int keys) {
        using R = std::remove_pointer_t<decltype(type)>;
        const auto* entry = Helper::Find(Helper::Index<R>());
        // A failed ASSERT leaves just this lambda, so the test carries on with the next record.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->typeName, name);
        EXPECT_TRUE(entry->built) << name;
        EXPECT_EQ(entry->keys, keys) << name;
        EXPECT_EQ(static_cast<int>(MessagePack::KeyCount<R>), keys) << name;
    };
    // Writes the record, reads it back and writes it again, then compares bytes, so the records
    // need no equality operator. A field that is not written at all would go unnoticed, which is
    // why some fields are checked by hand at the end.
    auto reference = [&](auto record, const char* name, int keys) {
        using R = typename decltype(record)::element_type;
        checkRow(static_cast<R*>(nullptr), name, keys);
        const Bytes bytes = MessagePackSerializer::Serialize(record);
        const auto back = Read<std::shared_ptr<R>>(bytes);
        ASSERT_TRUE(back.Ok()) << name << ": " << back.error;
        EXPECT_EQ(MessagePackSerializer::Serialize(*back.value), bytes) << name;
    };
    // The same check for records held by value, which are read without a shared pointer around
    // them.
    auto value = [&](auto record, const char* name, int keys) {
        using R = decltype(record);
        checkRow(static_cast<R*>(nullptr), name, keys);
        const Bytes bytes = MessagePackSerializer::Serialize(record);
        const auto back = Read<R>(bytes);
        ASSERT_TRUE(back.Ok()) << name << ": " << back.error;
        EXPECT_EQ(MessagePackSerializer::Serialize(*back.value), bytes) << name;
    };
    reference(std::make_shared<ActResponse>(act), "ServiceDefinition.ActResponse", 2);
    reference(std::make_shared<JoinResponse>(joinResponse), "ServiceDefinition.JoinResponse", 1);
    reference(std::make_shared<KyokuInit>(kyoku), "ServiceDefinition.KyokuInit", 9);
    reference(std::make_shared<KyokuResult>(kyokuResult), "ServiceDefinition.KyokuResult", 2);
    reference(status, "ServiceDefinition.GameStatus", 5);
    value(member, "ServiceDefinition.RoomMember", 17);
    value(JoinResult(member), "ServiceDefinition.JoinResult", 1);
    value(ComebackResult(member), "ServiceDefinition.ComebackResult", 1);
    value(ResultResponse(std::string("1_0"), 2.0f, true), "ServiceDefinition.ResultResponse", 3);
    value(ConnectionResult(std::string("ok")), "ServiceDefinition.ConnectionResult", 1);
    value(CommandList(std::string("0~5~3")), "ServiceDefinition.CommandList", 1);

    // Lists and enums have rows in the table too; their names are all that is compared here.
    EXPECT_STREQ(Helper::Find(Helper::Index<RoomMemberList>())->typeName, "ServiceDefinition.RoomMember[]");
    EXPECT_STREQ(Helper::Find(Helper::Index<TextList>())->typeName, "List<string>");
    EXPECT_STREQ(Helper::Find(Helper::Index<ConnectType>())->typeName, "ServiceDefinition.ConnectType");
    EXPECT_STREQ(Helper::Find(Helper::Index<KyokuState>())->typeName, "ServiceDefinition.KyokuState");

    // What travels comes back; what the room service keeps alone does not.
    const auto back = Read<JoinResult>(MessagePackSerializer::Serialize(JoinResult(member)));
    const RoomMember& m = back.value->RoomMember;
    EXPECT_EQ(m.Name, "Aoi");
    EXPECT_EQ(m.Language, "Japanese");
    EXPECT_FLOAT_EQ(m.LagSec, 0.12f);
    EXPECT_EQ(m.gameStatus->connectType, ConnectType::NoResponse);
    // The member was built with gen, so the empty text shows that the value was left behind and
    // not that it was never set.
    EXPECT_EQ(m.GenerateId, "");
    EXPECT_EQ(m.UserId, -1);
    const auto commands = Read<std::shared_ptr<ActResponse>>(MessagePackSerializer::Serialize(std::make_shared<ActResponse>(act)));
    ASSERT_TRUE((*commands.value)->CommandList());
    EXPECT_EQ((*(*commands.value)->CommandList())[0], "0~3~1");
    EXPECT_FALSE((*(*commands.value)->CommandList())[1].has_value());
}

TEST_F(RoomRecords, MemberConstructorsAndCreate) {
    // A created member has user id 0 where a decoded one has -1. Such differences let IsDefault
    // tell a placeholder from a member that came over the wire.
    const RoomMember fresh = RoomMember::Create();
    EXPECT_EQ(fresh.Name, "名無し");
    EXPECT_EQ(fresh.RoomId, "");
    EXPECT_EQ(fresh.PlayerId, 0);
    EXPECT_EQ(fresh.UserId, 0);
    EXPECT_TRUE(fresh.IsDefault());
    EXPECT_EQ(fresh.GetPlayerIndex(), -1);
    ASSERT_TRUE(fresh.gameStatus);
    EXPECT_EQ(RoomMember::Create(std::string("r7")).RoomId, "r7");

    RoomMember named = fresh;
    // An empty name and a set id, to see which of them the copy below keeps.
    named.Name = std::string();
    named.GenerateId = std::string("abc");
    named.Platform = 2;
    // Copies the member into seat 1, which is index 0. Going through the full constructor turns
    // the empty name into the placeholder, while the generated id and platform stay and give
    // abc_2.
    const RoomMember seated = RoomMember::Create(named, 1);
    EXPECT_EQ(seated.PlayerId, 1);
    EXPECT_EQ(seated.GetPlayerIndex(), 0);
    EXPECT_EQ(seated.Name, "名無し") << "the copy goes through the full constructor";
    // Both members hold the same pointer, so a status change made through one is seen through the
    // other.
    EXPECT_EQ(seated.gameStatus, named.gameStatus) << "the copy shares the status";
    EXPECT_EQ(seated.MemberId(), "abc_2");
    EXPECT_EQ(RoomMember::ConvertMemberId(std::string("g"), 12), "g_12");

    // This form takes the 17 values that travel, and fields outside them, such as the user id,
    // become -1.
    const RoomMember wire(std::string("r"), 1, 2, 1, std::string(), nullptr, std::string(), 0, 0, 0, 0, std::string(), 3,
                          std::string(), 0, 0, 0.0f);
    EXPECT_EQ(wire.Name, "") << "the wire constructor keeps an empty name";
    EXPECT_EQ(wire.UserId, -1);
    // The short form stops after the status: the platform becomes -1, not 0, and the icon an empty
    // text.
    const RoomMember brief(std::string("r"), 1, 2, 1, std::nullopt, nullptr);
    EXPECT_EQ(brief.Platform, -1);
    EXPECT_EQ(brief.Icon, "");
    EXPECT_EQ(brief.LagSec, 0.0f);

    RoomMember withStatus = RoomMember::Create();
    // Both setters write into the game status and not into the member, so they need one; Create
    // supplies it.
    withStatus.SetConnectionId(std::string("c-1"));
    withStatus.SetHstId(std::string("h-1"));
    EXPECT_EQ(withStatus.gameStatus->connectionId, "c-1");
    EXPECT_EQ(withStatus.gameStatus->hstId, "h-1");
    // The copied member has a null status, so the setter has nowhere to store the id and logs an
    // error instead of dereferencing it.
    RoomMember noStatus = wire;
    noStatus.SetConnectionId(std::string("c-2"));
    EXPECT_TRUE(log.ContainsError("no game status"));

    // An absent command turns into an empty text, so callers of ToString get a plain string either
    // way.
    EXPECT_EQ(CommandList(std::nullopt).ToString(), "");
    EXPECT_EQ(CommandList(std::string("1~4~2")).ToString(), "1~4~2");
}
