/*
 * Checks the client side of the room hub: how calls are turned into bytes, how answers complete a
 * pending call and how broadcasts reach a receiver. Outgoing arguments are packed by RoomHubClient
 * and framed by HubMessageCodec. Incoming frames take the reverse path: the codec splits off the
 * method id and value, and RoomHubClient picks the record to decode by that id. Expected frames
 * are written as hex, so a mistake shared by writer and reader would still show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "online/room/RoomHubClient.h"
#include "platform/HubMessageCodec.h"
#include "online/room/RoomBytes.h"
#include "server/MessagePackSerializer.h"
#include "support/GameTestFixture.h"

using namespace ServiceDefinition;
using platform::HubMessageCodec;
using RoomBytes::Bytes;
using RoomBytes::Hex;

namespace {

// Keeps what the client hands over, so tests can check both the content of a delivery and that a
// refused broadcast added nothing.
class RecordingReceiver : public IRoomHubReceiver {
public:
    void OnJoin(std::shared_ptr<JoinResponse> jr) override { joins.push_back(std::move(jr)); }
    void OnAct(std::shared_ptr<ActResponse> ar) override { acts.push_back(std::move(ar)); }
    void OnResult(ResultResponse rr) override { results.push_back(std::move(rr)); }
    void OnCheckAlive() override { ++checkAlives; }

    std::vector<std::shared_ptr<JoinResponse>> joins;
    std::vector<std::shared_ptr<ActResponse>> acts;
    std::vector<ResultResponse> results;
    int checkAlives = 0;
};

class RoomHubClientTest : public GameTestFixture {
protected:
    RecordingReceiver receiver;
};

}  // namespace

TEST_F(RoomHubClientTest, MethodIdsAreTheSignedHashesOfTheNames) {
    // The numbers are written out rather than computed, so a changed name or hash shows up here.
    // They are signed: Act is -1881875157, which travels as D2 8F D4 DD 2B in the answer test.
    const struct {
        std::int32_t id;
        std::int32_t expected;
    } cases[] = {
        {RoomHubClient::JoinMethodId, 805458841},          {RoomHubClient::ComebackMethodId, -1641170674},
        {RoomHubClient::LeaveMethodId, -97570208},         {RoomHubClient::ReadyMethodId, 197800596},
        {RoomHubClient::CheckAliveMethodId, -832166760},   {RoomHubClient::ActMethodId, -1881875157},
        {RoomHubClient::CheckConnectionMethodId, 346473599}, {RoomHubClient::OnJoinMethodId, -1297457280},
        {RoomHubClient::OnActMethodId, 874602716},         {RoomHubClient::OnResultMethodId, 1937311401},
        {RoomHubClient::OnCheckAliveMethodId, 1455365449},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.expected);
}

TEST_F(RoomHubClientTest, CallsAreFramedAsTheRoomServiceReadsThem) {
    // 93 opens three parts: call number 05, the method id as CE 0B CA 32 94 (197800596), and the
    // arguments. 94 then opens the four arguments: R1, gid, 0 and true.
    EXPECT_EQ(HubMessageCodec::EncodeCall(5, RoomHubClient::ReadyMethodId,
                                          RoomHubClient::ReadyArgument(std::string("R1"), std::string("gid"), 0, true)),
              Hex("93 05 CE 0B CA 32 94 94 A2 52 31 A3 67 69 64 00 C3"));
    EXPECT_EQ(HubMessageCodec::EncodeCall(2, RoomHubClient::CheckConnectionMethodId,
                                          RoomHubClient::CheckConnectionArgument(std::string("gid"))),
              Hex("93 02 CE 14 A6 C4 7F A3 67 69 64"))
        << "a single parameter goes bare";
    EXPECT_EQ(RoomHubClient::CheckAliveArgument(std::string("g"), 2), Hex("92 A1 67 02"));
    // An absent text is packed as nil, C0, and keeps its place so that later arguments do not
    // shift.
    EXPECT_EQ(RoomHubClient::LeaveArgument(std::string("r"), std::nullopt, 1), Hex("93 A1 72 C0 01"));
    // 300 does not fit in one byte and goes as CD 01 2C, an unsigned 16-bit number.
    EXPECT_EQ(RoomHubClient::ComebackArgument(std::string("g"), 300, std::string("1")), Hex("93 A1 67 CD 01 2C A1 31"));
    EXPECT_EQ(RoomHubClient::ActArgument(std::string("r"), std::string("g"), 1, std::string("0~3~1")),
              Hex("94 A1 72 A1 67 01 A5 30 7E 33 7E 31"));

    // Eleven arguments give the opening byte 9B. The -1 becomes the single byte FF, and the empty
    // text becomes A0, which differs from nil.
    const Bytes join = RoomHubClient::JoinArgument(std::string("g"), 1, std::string("1.0"), -1, std::string("N"),
                                                   std::string(""), std::string("11_3"), std::string("English"), 0, 2, 0.0f);
    EXPECT_EQ(join, Hex("9B A1 67 01 A3 31 2E 30 FF A1 4E A0 A4 31 31 5F 33 A7 45 6E 67 6C 69 73 68 00 02 CA 00 00 00 00"));
    // The handle owns the unpacked values, so it has to live as long as they are read through
    // get().
    const auto handle = MessagePack::MessagePackSerializer::Unpack(join);
    // Guards the reads at indexes 7 and 10 below.
    ASSERT_EQ(handle.get().via.array.size, 11u);
    EXPECT_EQ(std::string(handle.get().via.array.ptr[7].as<std::string>()), "English") << "language is the eighth";
    EXPECT_EQ(handle.get().via.array.ptr[10].type, msgpack::type::FLOAT32) << "lagSec is the eleventh, a float 32";
    // Framing appends the packed arguments as they are: the last five bytes are still the float 32
    // zero, not shortened to an integer.
    const Bytes framed = HubMessageCodec::EncodeCall(1, RoomHubClient::JoinMethodId, join);
    EXPECT_EQ(Bytes(framed.end() - 5, framed.end()), Hex("CA 00 00 00 00"));
}

TEST_F(RoomHubClientTest, AnswersCompleteTheCallByMethodId) {
    {
        RoomHubCall call;
        // Three parts again: call number 7, the id of Act and the answer C3, true.
        const auto message = HubMessageCodec::Decode(Hex("93 07 D2 8F D4 DD 2B C3"));
        ASSERT_TRUE(message.Ok());
        EXPECT_TRUE(RoomHubClient::OnResponseEvent(message.message->methodId, call, message.message->value));
        ASSERT_TRUE(call.Outcome());
        EXPECT_EQ(call.Outcome()->status, RoomHubOutcome::Status::Answered);
        EXPECT_TRUE(std::get<bool>(*call.Outcome()->answer)) << "Act answered true";
    }
    // These two methods also answer with a plain bool; C2 is false.
    for (const std::int32_t id : {RoomHubClient::CheckAliveMethodId, RoomHubClient::LeaveMethodId}) {
        RoomHubCall call;
        RoomHubClient::OnResponseEvent(id, call, Hex("C2"));
        EXPECT_FALSE(std::get<bool>(*call.Outcome()->answer));
    }
    {
        RoomHubCall call;
        // A round record cut to two elements, an empty text and state 1, is enough; positions that
        // were not sent do not make it fail.
        RoomHubClient::OnResponseEvent(RoomHubClient::ReadyMethodId, call, Hex("92 A0 01"));
        // The local holds the outcome that the reference on the next line points into.
        const auto outcome = call.Outcome();
        const auto& kyoku = std::get<std::shared_ptr<KyokuInit>>(*outcome->answer);
        ASSERT_TRUE(kyoku);
        EXPECT_EQ(kyoku->State, KyokuState::Playing);
    }
    {
        RoomHubCall call;
        RoomHubClient::OnResponseEvent(RoomHubClient::CheckConnectionMethodId, call, Hex("91 A2 6F 6B"));
        EXPECT_EQ(std::get<ConnectionResult>(*call.Outcome()->answer).Result, "ok");
    }
    for (const std::int32_t id : {RoomHubClient::JoinMethodId, RoomHubClient::ComebackMethodId}) {
        RoomHubCall call;
        // One wrapped member of four elements: room r, rate 5, a 0 and player id 1.
        RoomHubClient::OnResponseEvent(id, call, Hex("91 94 A1 72 05 00 01"));
        const auto outcome = call.Outcome();
        const RoomHubAnswer& answer = *outcome->answer;
        // std::get throws when the variant holds another type, so this also proves that Join and
        // Comeback produce their own result records.
        const RoomMember& m = id == RoomHubClient::JoinMethodId ? std::get<JoinResult>(answer).RoomMember
                                                                 : std::get<ComebackResult>(answer).RoomMember;
        EXPECT_EQ(m.RoomId, "r");
        EXPECT_EQ(m.Rate, 5);
        EXPECT_EQ(m.PlayerId, 1);
    }
}

TEST_F(RoomHubClientTest, UnknownAnswersWaitAndUnreadableOnesFailTheCall) {
    std::vector<RoomHubOutcome::Status> seen;
    // The callback collects statuses, so the list shows how often the call completed as well as
    // how.
    RoomHubCall waiting([&](const RoomHubOutcome& o) { seen.push_back(o.status); });
    // An unknown method id returns false and leaves the call pending, so something else has to end
    // it.
    EXPECT_FALSE(RoomHubClient::OnResponseEvent(12345, waiting, Hex("C3")));
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(waiting.TrySetCanceled()) << "the stream's end cancels it";
    EXPECT_FALSE(waiting.TrySetResult(true)) << "an answer after the cancel changes nothing";
    // One entry: the late answer did not run the callback a second time.
    EXPECT_EQ(seen, std::vector<RoomHubOutcome::Status>{RoomHubOutcome::Status::Cancelled});

    RoomHubCall nilJoin;
    // Join answers with a value record, which cannot be nil, so the call fails with the decoder's
    // text and the log names the method.
    RoomHubClient::OnResponseEvent(RoomHubClient::JoinMethodId, nilJoin, Hex("C0"));
    ASSERT_TRUE(nilJoin.Outcome());
    EXPECT_EQ(nilJoin.Outcome()->status, RoomHubOutcome::Status::Failed);
    EXPECT_EQ(nilJoin.Outcome()->detail, "typecode is null, struct not supported");
    EXPECT_TRUE(log.ContainsError("the answer to Join does not read"));

    RoomHubCall notBool;
    // The integer 1 is not taken as true; Act needs a real bool.
    RoomHubClient::OnResponseEvent(RoomHubClient::ActMethodId, notBool, Hex("01"));
    EXPECT_EQ(notBool.Outcome()->status, RoomHubOutcome::Status::Failed);

    RoomHubCall answered;
    // Completes the call by hand first, so the false that follows arrives too late.
    answered.TrySetResult(true);
    RoomHubClient::OnResponseEvent(RoomHubClient::ActMethodId, answered, Hex("C2"));
    EXPECT_TRUE(std::get<bool>(*answered.Outcome()->answer)) << "a completed call keeps its first answer";

    // Four parts mark an error instead of an answer: call number 3, status 0D (13), detail d and
    // message m.
    const auto error = HubMessageCodec::Decode(Hex("94 03 0D A1 64 A1 6D"));
    ASSERT_TRUE(error.Ok());
    RoomHubCall failed;
    failed.TrySetError(error.message->statusCode, *error.message->detail, *error.message->message);
    EXPECT_EQ(failed.Outcome()->statusCode, 13);
    EXPECT_EQ(failed.Outcome()->detail, "d");
    EXPECT_EQ(failed.Outcome()->message, "m");
}

TEST_F(RoomHubClientTest, BroadcastsReachTheReceiverByMethodId) {
    // A broadcast has two parts and no call number: the id 56 BF 1D 49 (1455365449) and the value.
    // A broadcast without arguments carries nil as its value.
    const auto alive = HubMessageCodec::Decode(Hex("92 CE 56 BF 1D 49 C0"));
    ASSERT_TRUE(alive.Ok());
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(alive.message->methodId, alive.message->value, receiver),
              RoomHubClient::Dispatch::Delivered);
    EXPECT_EQ(receiver.checkAlives, 1);
    EXPECT_EQ(HubMessageCodec::EncodeBroadcast(RoomHubClient::OnCheckAliveMethodId, Hex("C0")), Hex("92 CE 56 BF 1D 49 C0"));

    // An empty member list followed by a list with one command, 0~5~3.
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnActMethodId, Hex("92 90 91 A5 30 7E 35 7E 33"), receiver),
              RoomHubClient::Dispatch::Delivered);
    ASSERT_EQ(receiver.acts.size(), 1u);
    EXPECT_EQ((*receiver.acts[0]->CommandList())[0], "0~5~3");
    // The three 91 bytes are the response, its list of one member, and a member with just a room
    // id.
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnJoinMethodId, Hex("91 91 91 A1 72"), receiver),
              RoomHubClient::Dispatch::Delivered);
    ASSERT_EQ(receiver.joins.size(), 1u);
    EXPECT_EQ((*receiver.joins[0]->Members())[0].RoomId, "r");
    // The middle value is sent as the integer 0, which reads into the record's float field.
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnResultMethodId, Hex("93 A3 31 5F 30 00 C3"), receiver),
              RoomHubClient::Dispatch::Delivered);
    ASSERT_EQ(receiver.results.size(), 1u);
    EXPECT_EQ(receiver.results[0].Result, "1_0");
    EXPECT_TRUE(receiver.results[0].Shukyoku);

    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(777, Hex("C0"), receiver), RoomHubClient::Dispatch::Ignored);
    // Has to come before the refused broadcasts below, since those do write errors.
    EXPECT_FALSE(log.ContainsError("RoomHubClient")) << "an unknown broadcast is dropped without error";

    // The argument here is 1 rather than nil, and that is enough to refuse the broadcast.
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnCheckAliveMethodId, Hex("01"), receiver),
              RoomHubClient::Dispatch::Failed);
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnResultMethodId, Hex("C0"), receiver),
              RoomHubClient::Dispatch::Failed);
    // One nil member spoils the whole broadcast, even though its command list, 90, is a readable
    // empty one.
    EXPECT_EQ(RoomHubClient::OnBroadcastEvent(RoomHubClient::OnActMethodId, Hex("92 91 C0 90"), receiver),
              RoomHubClient::Dispatch::Failed)
        << "a nil member inside the members";
    // The counts still stand where the good broadcasts left them: a value is decoded fully before
    // the receiver is called, so a failed one delivers no part.
    EXPECT_EQ(receiver.checkAlives, 1);
    EXPECT_EQ(receiver.results.size(), 1u);
    EXPECT_EQ(receiver.acts.size(), 1u);
    EXPECT_TRUE(log.ContainsError("the broadcast OnResult does not read: typecode is null, struct not supported"));
}
