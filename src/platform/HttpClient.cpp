/*
 * Runs HTTP requests on one background thread through libcurl's multi interface and hands the
 * replies back through the main thread. Send wraps a request in a Transfer and queues it; the
 * worker gives it an easy handle, gathers the status line and body in callbacks, then posts the
 * completion to MainThreadDispatcher. The worker is made by the first request, and Shutdown stops
 * it, dropping the completions of unfinished requests. One mutex guards the worker pointer,
 * another the queue, a third the reachability and timeout settings.
 */
#include "platform/HttpClient.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {

// One request with its reply. libcurl keeps raw pointers into it (callback data, error buffer,
// POST body), so it stays at one heap address until its easy handle is cleaned up.
struct Transfer {
    HttpRequest request;
    HttpClient::Completion completion;
    HttpResponse response;
    std::string statusLine;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

// A request can only lower the limit: 0, or a value above MaxBodyBytes, gives MaxBodyBytes.
std::size_t BodyCap(const HttpRequest& request) {
    return request.maxBodyBytes > 0 && request.maxBodyBytes < HttpClient::MaxBodyBytes ? request.maxBodyBytes
                                                                                        : HttpClient::MaxBodyBytes;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap. With a cap of 1000 and 900
    // bytes held, a piece of 100 fits and one of 101 ends the transfer.
    if (transfer->response.body.size() + n > BodyCap(transfer->request)) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl fail the transfer
    }
    transfer->response.body.insert(transfer->response.body.end(), data, data + n);
    return n;
}

// libcurl passes one header line per call, not zero-terminated. A later status line replaces an
// earlier one, so the final reply's line remains after an interim 1xx reply. Returning anything
// but n would fail the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        transfer->statusLine = std::string(line);
    }
    return n;
}

// What a request is called in the log: its method and address without the query, which may
// carry an id.
std::string Described(const HttpRequest& request) {
    return request.method + " " + request.url.substr(0, request.url.find('?'));
}

// The worker: owns the multi handle and every transfer, from the locked queue it arrives in
// until its completion is posted or the worker stops.
class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started in the body, not the initialiser list, because Run uses members declared after
        // thread_, which must exist first.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() { Stop(); }

    // Ends the thread and releases every transfer still queued or running; their completions
    // never run. Gives the requests that were cut.
    std::vector<std::string> Stop() {
        std::vector<std::string> cut;
        if (!multi_) return cut;
        // Set before the wake-up; otherwise the thread could wake, still see false and go back to
        // waiting. Only after the join may this thread touch running_ and the easy handles.
        stop_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
            cut.push_back(Described(transfer->request));
        }
        running_.clear();
        for (const auto& transfer : incoming_) cut.push_back(Described(transfer->request));
        incoming_.clear();
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        inFlight_ = 0;
        return cut;
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
            // Counted under the lock, before the worker can take the transfer; otherwise a fast
            // finish could decrement first and wrap the unsigned count below zero.
            ++inFlight_;
        }
        curl_multi_wakeup(multi_);
    }

    std::size_t InFlight() const { return inFlight_; }

private:
    void Run() {
        while (!stop_) {
            StartIncoming();
            int running = 0;
            curl_multi_perform(multi_, &running);
            FinishDone();
            // Sleeps until there is socket activity, a libcurl timeout, a wake-up or one second
            // has passed. A wake-up sent before the poll begins makes it return at once, so a
            // request added after StartIncoming is not delayed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void StartIncoming() {
        std::deque<std::unique_ptr<Transfer>> batch;
        {
            std::lock_guard lock(mutex_);
            // Swapping keeps the lock short: callers of Add never wait for the curl set-up below.
            batch.swap(incoming_);
        }
        for (auto& owned : batch) {
            Transfer* transfer = owned.get();
            CURL* easy = curl_easy_init();
            // Moving the unique_ptr leaves the Transfer where it is, so the raw pointer stays
            // valid for the options below.
            running_.emplace(easy, std::move(owned));
            const HttpRequest& r = transfer->request;
            curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
            // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with
            // several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
            // Zero or less takes the default as it stands when the transfer starts, not when Send
            // was called. The limit covers the whole transfer, connecting included: 2.5 becomes
            // 2500 ms.
            const double timeout = r.timeoutSeconds > 0.0 ? r.timeoutSeconds : HttpClient::DefaultTimeoutSeconds();
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
            // Drop libcurl's own "Expect: 100-continue" and "Accept" so only our headers go out.
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            // A name with nothing after the colon removes libcurl's own header; an Accept given by
            // the request is still added below.
            transfer->headers = curl_slist_append(transfer->headers, "Accept:");
            for (const auto& [name, value] : r.headers)
                transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            if (r.method == "POST") {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                // libcurl does not copy this buffer; it reads the body owned by the Transfer. The
                // explicit size lets zero bytes inside the body go out too.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
            } else if (r.method != "GET") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            }
            curl_multi_add_handle(multi_, easy);
        }
    }

    void FinishDone() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const auto found = running_.find(easy);
            if (found == running_.end()) continue;
            std::unique_ptr<Transfer> owned = std::move(found->second);
            running_.erase(found);
            HttpResponse& response = owned->response;
            // CURLE_OK only means a reply arrived in full. A 404 also lands here and keeps its
            // body, with its status line as the error text.
            if (msg->data.result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
                if (response.IsHttpError())
                    response.error = owned->statusLine.empty() ? "HTTP/1.1 " + std::to_string(response.responseCode) : owned->statusLine;
            } else {
                // A failed transfer reports code 0 and no body, even if a status and part of the
                // body had arrived before, say, a timeout.
                response.networkError = true;
                response.responseCode = 0;
                // Tested first because libcurl itself would only report a general write failure.
                if (owned->tooLarge)
                    response.error = "reply larger than " + std::to_string(BodyCap(owned->request)) + " bytes";
                else
                    response.error = owned->errorBuffer[0] != '\0' ? owned->errorBuffer : curl_easy_strerror(msg->data.result);
                response.body.clear();
            }
            // msg is no longer valid after this call, so its result is read above. The header list
            // is freed last, as the easy handle refers to it.
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(owned->headers);
            owned->headers = nullptr;
            auto completion = std::move(owned->completion);
            // The lambda owns completion and response, so the Transfer can be freed at the end of
            // this pass.
            MainThreadDispatcher::Post([completion = std::move(completion), response = std::move(response)]() mutable {
                if (completion) completion(std::move(response));
            });
            // Lowered after the post, so once a request no longer counts, its completion is
            // already queued for the main thread.
            --inFlight_;
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    // Never reset: a stopped worker is discarded, and TheWorker makes a fresh one.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    // Touched by the worker thread only while it runs.
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::atomic<std::size_t> inFlight_{0};
};

// Made at the first request, again after a shut-down; what is left at exit is released then.
std::mutex g_workerMutex;
std::unique_ptr<Worker> g_worker;

// The lock makes simultaneous first requests share one worker.
Worker& TheWorker() {
    std::lock_guard lock(g_workerMutex);
    if (!g_worker) g_worker = std::make_unique<Worker>();
    return *g_worker;
}

std::mutex g_stateMutex;
NetworkReachability g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
std::function<NetworkReachability()> g_provider;
double g_defaultTimeout = HttpClient::StandardTimeoutSeconds;

}  // namespace

// Returns without waiting for the network. Failures, such as an unusable address, also arrive
// through the completion, as a networkError response.
void HttpClient::Send(HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    TheWorker().Add(std::move(transfer));
}

void HttpClient::PostForm(std::string url, const FormFields& fields, double timeoutSeconds, Completion completion) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers.emplace_back("Content-Type", FormContentType);
    request.body = EncodeForm(fields);
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), std::move(completion));
}

void HttpClient::Get(std::string url, double timeoutSeconds, Completion completion) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), std::move(completion));
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Every written pair holds at least "=", so this works even after an empty name. The field
        // "a b" with value "1&2" gives "a+b=1%262".
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

namespace {

// Percent-encodes the UTF-8 bytes of text: letters, digits, "-", "." and "_" stay, so do the
// bytes of `kept`; a blank becomes "+" when blankAsPlus, every other byte %XX.
std::string Escape(std::string_view text, std::string_view kept, bool blankAsPlus) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, and a negative value would index outside Hex. The byte 0xC3
        // splits into 12 and 3, giving "%C3".
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || kept.find(c) != std::string_view::npos) {
            out += c;
        } else if (b == ' ' && blankAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        }
    }
    return out;
}

}  // namespace

// The form style: "a b~*" becomes "a+b%7E*".
std::string HttpClient::PercentEncode(std::string_view text) { return Escape(text, "*", true); }

// The style for parts of an address: "a b~*" becomes "a%20b~%2A".
std::string HttpClient::EscapeDataString(std::string_view text) { return Escape(text, "~", false); }

NetworkReachability HttpClient::Reachability() {
    std::function<NetworkReachability()> provider;
    {
        std::lock_guard lock(g_stateMutex);
        if (!g_provider) return g_reachability;
        // Copied so it is called without the lock; a provider that calls SetReachability would
        // otherwise deadlock.
        provider = g_provider;
    }
    return provider();
}

void HttpClient::SetReachability(NetworkReachability reachability) {
    std::lock_guard lock(g_stateMutex);
    g_reachability = reachability;
}

// While a provider is set it overrides the stored value; an empty function brings that value back.
void HttpClient::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    std::lock_guard lock(g_stateMutex);
    g_provider = std::move(provider);
}

double HttpClient::DefaultTimeoutSeconds() {
    std::lock_guard lock(g_stateMutex);
    return g_defaultTimeout;
}

void HttpClient::SetDefaultTimeoutSeconds(double seconds) {
    std::lock_guard lock(g_stateMutex);
    // Zero, negative and NaN all fail the comparison and restore the standard timeout.
    g_defaultTimeout = seconds > 0.0 ? seconds : StandardTimeoutSeconds;
}

std::size_t HttpClient::InFlight() {
    std::lock_guard lock(g_workerMutex);
    return g_worker ? g_worker->InFlight() : 0;
}

// Sleeps only while requests are queued or running, giving them real time when frames are stepped
// faster than the clock; otherwise returns at once.
void HttpClient::PaceFrame(double frameSeconds) {
    if (InFlight() > 0) std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
}

std::size_t HttpClient::Shutdown() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(g_workerMutex);
        // Taken out under the lock but stopped outside it, so InFlight need not wait for the join,
        // and a later Send makes a new worker.
        worker.swap(g_worker);
    }
    if (!worker) return 0;
    const std::vector<std::string> cut = worker->Stop();
    for (const std::string& request : cut) Log::Error("HttpClient: shutting down, the request " + request + " was cut");
    return cut.size();
}

}  // namespace platform
