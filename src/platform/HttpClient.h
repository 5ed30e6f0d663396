#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Whether the device has a network, and which kind.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // 0 takes the client's default transport time-out.
    double timeoutSeconds = 0.0;
    // A reply body over this fails the request; 0 takes HttpClient::MaxBodyBytes.
    std::size_t maxBodyBytes = 0;
};

// What came back. A network failure (no connection, time-out, name resolution) has code 0;
// an answer with a status of 400 or more is an HTTP error whose text is the status line.
struct HttpResponse {
    long responseCode = 0;
    std::string error;
    std::vector<std::uint8_t> body;
    bool networkError = false;

    bool IsHttpError() const { return responseCode >= 400; }
    bool Failed() const { return networkError || IsHttpError(); }
};

// HTTP over libcurl's multi interface on one worker thread. Send returns at once; the
// completion runs on the main thread (posted through MainThreadDispatcher), never on the
// worker.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    // Transport time-out for requests that give none: a server that accepts a request and
    // never answers must not hold a caller for ever. 30 s is well past any normal reply.
    static constexpr double StandardTimeoutSeconds = 30.0;
    // Replies are small records; anything larger than this is cut off as a failure.
    static constexpr std::size_t MaxBodyBytes = 16u << 20;

    static void Send(HttpRequest request, Completion completion);
    // POST of URL-encoded fields in the given order, with the form content type as the only header.
    static void PostForm(std::string url, const FormFields& fields, double timeoutSeconds, Completion completion);
    static void Get(std::string url, double timeoutSeconds, Completion completion);

    static std::string EncodeForm(const FormFields& fields);
    // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a space becomes "+",
    // every other byte of the UTF-8 text becomes %XX.
    static std::string PercentEncode(std::string_view text);
    // URI data (a mailto link's subject and body): the unreserved letters, digits and "-._~"
    // stay, every other byte of the UTF-8 text, a space included, becomes %XX.
    static std::string EscapeDataString(std::string_view text);
    static constexpr const char* FormContentType = "application/x-www-form-urlencoded";

    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
    // Asked on every reachability check instead of the fixed state (tests script it); empty restores the state.
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider);

    static double DefaultTimeoutSeconds();
    static void SetDefaultTimeoutSeconds(double seconds);

    // Requests not yet sent or still running (for tests).
    static std::size_t InFlight();
    // The pace of a run without a display, which steps frames as fast as they go: a server
    // call answers in real time, so while one is in flight each frame also takes its real length.
    static void PaceFrame(double frameSeconds);
    // At quit: stops the worker and releases every request still queued or running, each
    // logged as cut; their completions never run. Gives how many were cut. A later request
    // starts a new worker.
    static std::size_t Shutdown();
};

}  // namespace platform
