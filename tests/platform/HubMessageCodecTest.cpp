/*
 * Pins the bytes of hub messages, which are MessagePack arrays, in both directions. The encoding
 * tests compare whole byte strings, and the decoding tests feed bytes to Decode and read either
 * the parsed message or the error text. A call and an answer share the shape of call number,
 * method id and value, so the bytes EncodeCall writes come back from Decode as an Answer. The
 * value travels as raw MessagePack bytes and is compared without being decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HubMessageCodec.h"
#include "support/HexBytes.h"

using platform::HubMessageCodec;
using platform::HubMessageKind;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Hex(std::string_view hex) { return HexBytes(hex); }

}  // namespace

TEST(HubMessageCodec, WritesEachMessageShapeWithShortestIntegers) {
    EXPECT_EQ(HubMessageCodec::EncodeCall(5, 197800596, Hex("94 A2 52 31 A3 67 69 64 00 C3")),
              Hex("93 05 CE 0B CA 32 94 94 A2 52 31 A3 67 69 64 00 C3"));
    // A negative id takes the signed D2 form, while the positive id above takes CE because it is
    // larger than 65535.
    EXPECT_EQ(HubMessageCodec::EncodeAnswer(7, -1881875157, Hex("C3")), Hex("93 07 D2 8F D4 DD 2B C3"));
    EXPECT_EQ(HubMessageCodec::EncodeBroadcast(1455365449, {}), Hex("92 CE 56 BF 1D 49 C0")) << "no value is nil";
    EXPECT_EQ(HubMessageCodec::EncodeCallWithoutAnswer(-97570208, Hex("C2")), Hex("92 D2 FA 2F 32 60 C2"));
    EXPECT_EQ(HubMessageCodec::EncodeErrorAnswer(3, 13, std::string("d"), std::string("m")), Hex("94 03 0D A1 64 A1 6D"));
    // A missing detail is written as nil (C0), but an empty message stays a string of length zero
    // (A0), so a reader can tell the two apart.
    EXPECT_EQ(HubMessageCodec::EncodeErrorAnswer(3, 13, std::nullopt, std::string()), Hex("94 03 0D C0 A0"));
}

TEST(HubMessageCodec, ShortestIntegerFormsAtEveryWidth) {
    // The rows sit on both sides of the width changes: 127 fits in one byte and 128 needs the CC
    // prefix, -32 is still one byte (E0) and -33 becomes D0 DF.
    const struct {
        std::int64_t value;
        const char* hex;
    } cases[] = {
        {0, "00"},          {127, "7F"},          {128, "CC 80"},          {255, "CC FF"},
        {256, "CD 01 00"},  {65535, "CD FF FF"},  {65536, "CE 00 01 00 00"}, {-1, "FF"},
        {-32, "E0"},        {-33, "D0 DF"},       {-128, "D0 80"},         {-129, "D1 FF 7F"},
        {-32768, "D1 80 00"}, {-32769, "D2 FF FF 7F FF"},
    };
    for (const auto& c : cases) {
        Bytes out;
        HubMessageCodec::AppendInteger(out, c.value);
        EXPECT_EQ(out, Hex(c.hex)) << c.value;
    }
}

TEST(HubMessageCodec, ReadsMessagesByElementCountKeepingTheValueBytes) {
    const auto answer = HubMessageCodec::Decode(Hex("93 05 CE 0B CA 32 94 94 A2 52 31 A3 67 69 64 00 C3"));
    // ASSERT ends the test here on a failure, because the lines below dereference message.
    ASSERT_TRUE(answer.Ok()) << answer.error;
    EXPECT_EQ(answer.message->kind, HubMessageKind::Answer);
    EXPECT_EQ(answer.message->callNumber, 5);
    EXPECT_EQ(answer.message->methodId, 197800596);
    EXPECT_EQ(answer.message->value, Hex("94 A2 52 31 A3 67 69 64 00 C3"));

    const auto signedId = HubMessageCodec::Decode(Hex("93 07 D2 8F D4 DD 2B C3"));
    ASSERT_TRUE(signedId.Ok());
    EXPECT_EQ(signedId.message->methodId, -1881875157);
    EXPECT_EQ(signedId.message->value, Hex("C3"));

    const auto error = HubMessageCodec::Decode(Hex("94 03 0D A1 64 A1 6D"));
    ASSERT_TRUE(error.Ok());
    EXPECT_EQ(error.message->kind, HubMessageKind::ErrorAnswer);
    EXPECT_EQ(error.message->callNumber, 3);
    EXPECT_EQ(error.message->statusCode, 13);
    EXPECT_EQ(error.message->detail, "d");
    EXPECT_EQ(error.message->message, "m");

    const auto broadcast = HubMessageCodec::Decode(Hex("92 CE 56 BF 1D 49 C0"));
    ASSERT_TRUE(broadcast.Ok());
    EXPECT_EQ(broadcast.message->kind, HubMessageKind::Broadcast);
    EXPECT_EQ(broadcast.message->methodId, 1455365449);
    EXPECT_EQ(broadcast.message->value, Hex("C0"));

    // Any count other than 3 and 4 is a broadcast; its value is everything after the id.
    const auto five = HubMessageCodec::Decode(Hex("95 01 02 03 04 A1 78"));
    ASSERT_TRUE(five.Ok());
    EXPECT_EQ(five.message->kind, HubMessageKind::Broadcast);
    EXPECT_EQ(five.message->value, Hex("02 03 04 A1 78"));
    // An array of one holds just the id, which is accepted and leaves the value empty, not nil.
    const auto one = HubMessageCodec::Decode(Hex("91 01"));
    ASSERT_TRUE(one.Ok());
    EXPECT_TRUE(one.message->value.empty());
}

TEST(HubMessageCodec, RefusesBrokenMessagesWithAReason) {
    // CE 80 00 00 00 is 2147483648, one above the largest Int32. 92 01 C0 C0 is a complete array
    // of two with one byte left over. DD FF FF FF FF announces 4294967295 elements with five bytes
    // remaining, so Decode has to refuse it without trying to hold that many.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not an array", Hex("A1 78")},
        {"no method id", Hex("90")},
        {"method id is text", Hex("92 A1 78 C0")},
        {"method id beyond Int32", Hex("92 CE 80 00 00 00 C0")},
        {"value cut short", Hex("93 01 02 A5 61")},
        {"value missing", Hex("93 01 02")},
        {"bytes after the message", Hex("92 01 C0 C0")},
        {"reserved byte", Hex("92 01 C1")},
        {"detail is a number", Hex("94 01 02 03 A1 6D")},
        {"four billion elements in ten bytes", Hex("DD FF FF FF FF 01 02 03 04 05")},
        {"a map claiming four billion entries", Hex("92 01 DF FF FF FF FF 01")},
        {"a string longer than the message", Hex("92 01 DB FF FF FF FF 61")},
    };
    for (const auto& c : cases) {
        const auto result = HubMessageCodec::Decode(c.bytes);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

TEST(HubMessageCodec, NestingIsBoundedByTheDepthLimit) {
    // Builds a message with id 1 whose value is a chain of one-element arrays (91) ending in nil.
    auto nested = [](int levels) {
        Bytes bytes = Hex("92 01");
        for (int i = 0; i < levels; ++i) bytes.push_back(0x91);
        bytes.push_back(0xC0);
        return bytes;
    };
    // The outer array and the innermost nil add two to the levels, so counting both this message
    // is exactly MaximumDepth deep.
    EXPECT_TRUE(HubMessageCodec::Decode(nested(HubMessageCodec::MaximumDepth - 2)).Ok());
    const auto deep = HubMessageCodec::Decode(nested(100000));
    EXPECT_FALSE(deep.Ok());
    // The reason must mention nesting, so a refusal for some other cause does not pass.
    EXPECT_NE(deep.error.find("nesting"), std::string::npos) << deep.error;
}
