// The picture download over real HTTP against the local API server: what it refuses before
// sending or decoding, a picture decoded whole, and a cancelled download's answer dropped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LoopbackApiFixture.h"
#include "NewsImages.h"
#include "platform/HttpClient.h"
#include "platform/ImageDownload.h"
#include "platform/MainThreadDispatcher.h"
#include "support/HexBytes.h"

namespace {

using platform::ImageDownload;

// Decodes without any network. The length comes from the string, so zero bytes inside a picture do
// not cut it short.
ImageDownload::Result DecodeText(const std::string& bytes) {
    return ImageDownload::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Adds a blocking download to the local server fixture. The answer arrives through a callback
// while frames run, so the helper steps frames until it is there.
class ImageDownloadTest : public LoopbackApiFixture {
protected:
    // When no answer comes, the expectation fails and the optional returns empty, so callers check
    // it before they read the result.
    std::optional<ImageDownload::Result> Download(const std::string& url) {
        std::optional<ImageDownload::Result> answer;
        ImageDownload::Start(url, [&](ImageDownload::Result r) { answer = std::move(r); });
        EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        return answer;
    }
};

TEST_F(ImageDownloadTest, TheDecoderRefusesWhatIsNoPictureOrTooLargeBeforeDecoding) {
    // At four bytes a pixel this picture would need 3.6 GB. The error must name the size, which
    // shows that the refusal rests on the header's dimensions.
    const auto huge = DecodeText(testserver::NewsImages::HeaderOnlyPng(30000, 30000));
    EXPECT_FALSE(huge.Ok());
    EXPECT_NE(huge.error.find("30000 x 30000"), std::string::npos) << huge.error;
    // One pixel wider than the 2048 picture that must decode below, and only one pixel high, so
    // the side counts and not the area.
    const auto wide = DecodeText(testserver::NewsImages::HeaderOnlyPng(2049, 1));
    EXPECT_FALSE(wide.Ok());
    EXPECT_FALSE(ImageDownload::Decode(nullptr, 0).Ok());
    EXPECT_FALSE(DecodeText("GIF89a not a png").Ok());
    const auto court = DecodeText(testserver::NewsImages::CourtPng(2048, 2));
    ASSERT_TRUE(court.Ok()) << court.error;
    EXPECT_EQ(court.texture->width, 2048);
    // Four bytes a pixel with no row padding: 2048 * 2 * 4 = 16384.
    EXPECT_EQ(court.texture->rgba.size(), 2048u * 2u * 4u);
}

// Files the fuzzer found: an empty first data chunk, whole and cut off after its type, and a
// tiny file whose data claims gigabytes of memory (refused by the decoder's allocation cap).
TEST_F(ImageDownloadTest, CraftedPngsAreRefused) {
    for (const char* hex : {"89504e470d0a1a0a0000000d494844520000000200000002080600000072b60d240000001149444154494844520000"
                            "0002000000027200000006001149444154491149444154789c6689500d00000082",
                            "89504e470d0a1a0a0000000d4948445200000022000000020806000000890000000000000049444154789c63f8f0"
                            "84c01fcf19600c0047ca07f947596eb70000000049454e44ae426082",
                            "89504e470d0a1a0a0000000d494844520000000200000002080600000089504e000000000049444154789c"}) {
        const auto bytes = HexBytes(hex);
        const auto result = ImageDownload::Decode(bytes.data(), bytes.size());
        EXPECT_FALSE(result.Ok());
        // A refusal must also carry a reason, since callers have nothing else to report.
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(ImageDownloadTest, OnlyHttpAndHttpsAddressesAreSent) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.png", "gopher://127.0.0.1/", "/news-images/a.png", ""}) {
        SCOPED_TRACE(url);
        // A refused address still answers through the callback, so a caller waiting for the result
        // is not left hanging.
        const auto answer = Download(url);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->Ok());
        EXPECT_EQ(platform::HttpClient::InFlight(), 0u);
    }
    // The empty journal confirms from the server's side that nothing was sent. The scheme check
    // itself ignores letter case, as the next line shows.
    EXPECT_TRUE(server.Journal().empty());
    EXPECT_TRUE(ImageDownload::AllowedUrl("HTTP://127.0.0.1/a.png"));
    EXPECT_TRUE(ImageDownload::AllowedUrl("https://127.0.0.1/a.png"));
}

TEST_F(ImageDownloadTest, APictureComesBackDecodedAndAFailureWithItsReason) {
    const auto ok = Download(server.Domain() + "/news-images/court.png");
    // The message looks into the answer only if there is one, as reading an empty optional would
    // be undefined.
    ASSERT_TRUE(ok && ok->Ok()) << (ok ? ok->error : "");
    EXPECT_EQ(ok->texture->width, testserver::ApiServer::DrawnImageWidth);
    server.SetImageFault("big.png", testserver::ImageFault::TooLarge);
    const auto big = Download(server.Domain() + "/news-images/big.png");
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->Ok());
    const auto missing = Download(server.Domain() + "/news-images/missing.jpg");
    ASSERT_TRUE(missing);
    // The HTTP status has to reach the error text, so that a missing picture can be told from one
    // that failed to decode.
    EXPECT_NE(missing->error.find("404"), std::string::npos) << missing->error;
}

TEST_F(ImageDownloadTest, ACancelledDownloadDropsItsAnswer) {
    bool answered = false;
    auto download = ImageDownload::Start(server.Domain() + "/news-images/court.png", [&](ImageDownload::Result) { answered = true; });
    // Cancelled before this test has run a frame, so the callback has had no frame in which to be
    // delivered.
    download->Cancel();
    // A cancelled download must still reach Done, or code that waits for it would wait forever.
    EXPECT_TRUE(FramesUntil([&] { return download->Done(); }));
    // Further frames give an answer that was already queued the chance to arrive; checking at once
    // could miss a late callback.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(answered);
}

}  // namespace
