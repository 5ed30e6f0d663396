#include "platform/HttpClient.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {

struct Transfer {
    HttpRequest request;
    HttpClient::Completion completion;
    HttpResponse response;
    std::string statusLine;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer->response.body.size() + n > HttpClient::MaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl fail the transfer
    }
    transfer->response.body.insert(transfer->response.body.end(), data, data + n);
    return n;
}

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

// The worker: owns the multi handle; requests come in through a locked queue.
class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        stop_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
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
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Quitting: whatever is still running is dropped without a completion.
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) (void)msg;
    }

    void StartIncoming() {
        std::deque<std::unique_ptr<Transfer>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(incoming_);
        }
        for (auto& owned : batch) {
            Transfer* transfer = owned.release();
            CURL* easy = curl_easy_init();
            const HttpRequest& r = transfer->request;
            curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
            const double timeout = r.timeoutSeconds > 0.0 ? r.timeoutSeconds : HttpClient::DefaultTimeoutSeconds();
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
            // Drop libcurl's own "Expect: 100-continue" and "Accept" so only our headers go out.
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            transfer->headers = curl_slist_append(transfer->headers, "Accept:");
            for (const auto& [name, value] : r.headers)
                transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            if (r.method == "POST") {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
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
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            std::unique_ptr<Transfer> owned(transfer);
            HttpResponse& response = owned->response;
            if (msg->data.result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
                if (response.IsHttpError())
                    response.error = owned->statusLine.empty() ? "HTTP/1.1 " + std::to_string(response.responseCode) : owned->statusLine;
            } else {
                response.networkError = true;
                response.responseCode = 0;
                if (owned->tooLarge)
                    response.error = "reply larger than " + std::to_string(HttpClient::MaxBodyBytes) + " bytes";
                else
                    response.error = owned->errorBuffer[0] != '\0' ? owned->errorBuffer : curl_easy_strerror(msg->data.result);
                response.body.clear();
            }
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(owned->headers);
            owned->headers = nullptr;
            auto completion = std::move(owned->completion);
            MainThreadDispatcher::Post([completion = std::move(completion), response = std::move(response)]() mutable {
                if (completion) completion(std::move(response));
            });
            --inFlight_;
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::atomic<std::size_t> inFlight_{0};
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

std::mutex g_stateMutex;
NetworkReachability g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
std::function<NetworkReachability()> g_provider;
double g_defaultTimeout = HttpClient::StandardTimeoutSeconds;

}  // namespace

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

std::string HttpClient::PercentEncode(std::string_view text) { return Escape(text, "*", true); }

std::string HttpClient::EscapeDataString(std::string_view text) { return Escape(text, "~", false); }

NetworkReachability HttpClient::Reachability() {
    std::function<NetworkReachability()> provider;
    {
        std::lock_guard lock(g_stateMutex);
        if (!g_provider) return g_reachability;
        provider = g_provider;
    }
    return provider();
}

void HttpClient::SetReachability(NetworkReachability reachability) {
    std::lock_guard lock(g_stateMutex);
    g_reachability = reachability;
}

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
    g_defaultTimeout = seconds > 0.0 ? seconds : StandardTimeoutSeconds;
}

std::size_t HttpClient::InFlight() { return TheWorker().InFlight(); }

}  // namespace platform
