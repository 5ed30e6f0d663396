#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "server/MessagePackObjectBase.h"
#include "server/MessagePackSerializer.h"
#include "server/ReplyLogPolicy.h"
#include "server/RequestRunner.h"
#include "server/WWWForm.h"

namespace QM3::Mvc::Core {

// One HTTP request of the game to its API server, and SendWebRequest, through which every
// server call is posted: the form goes out as a POST, the reply is decoded as MessagePack of
// the reply type on the main thread, its error text decides between success and failure.
class WebRequestExtensions {
public:
    template <typename T>
    using Success = std::function<void(std::shared_ptr<T>)>;
    // Receives the platform request, none when it was never sent.
    using Failure = std::function<void(const platform::HttpResponse*)>;

    static constexpr const char* NotConnectedError = "インターネットに接続していません";
    static constexpr const char* OddFieldListError = "変数名と値の個数が違います";

    explicit WebRequestExtensions(std::string url);
    WebRequestExtensions(std::string url, WWWForm form);
    // Alternating field names and values; an odd count throws std::invalid_argument.
    WebRequestExtensions(std::string url, const std::vector<std::string>& namesAndValues);
    WebRequestExtensions(std::string url, const platform::FormFields& table);

    std::string Url;
    WWWForm Form;
    std::optional<platform::HttpResponse> request;
    std::optional<platform::DateTime> StartTime;
    std::optional<platform::DateTime> EndTime;
    std::string Error;

    // A secret as logs show it: its first four characters and "***".
    static std::string Masked(const std::string& secret);

    // EndTime minus StartTime in seconds when both are set, otherwise 0.
    double CommunicationTime() const;

    // The log text: URL, response code, headers, error, time, start, end and the reply as JSON.
    // Built once the request has ended (nothing in it changes after that).
    std::string ToString() const;
    static std::string ToLogWebRequest(const std::string& url, const WWWForm& form, long responseCode,
                                       platform::DateTime start, platform::DateTime end,
                                       const std::string& error = {});

    template <typename T>
    std::shared_ptr<T> Deserialize() const {
        const auto& body = request->body;
        auto record = MessagePack::MessagePackSerializer::Deserialize<std::shared_ptr<T>>(body);
        // Left open by the protocol; a nil is no reply record at all, so it counts as undecodable.
        if (!record) throw MessagePack::MessagePackSerializationException("the reply is nil, not a record");
        return record;
    }

    template <typename T>
    static void SendWebRequest(std::string url, const platform::FormFields& table, Success<T> success = {},
                               Failure failure = {}, int timeout = 0) {
        Send<T>(std::make_shared<WebRequestExtensions>(std::move(url), table), std::move(success), std::move(failure), timeout);
    }
    template <typename T>
    static void SendWebRequest(std::string url, Success<T> success = {}, Failure failure = {}, int timeout = 0) {
        Send<T>(std::make_shared<WebRequestExtensions>(std::move(url)), std::move(success), std::move(failure), timeout);
    }
    template <typename T>
    static void SendWebRequest(std::string url, const std::vector<std::string>& namesAndValues, Success<T> success = {},
                               Failure failure = {}, int timeout = 0) {
        Send<T>(std::make_shared<WebRequestExtensions>(std::move(url), namesAndValues), std::move(success),
                std::move(failure), timeout);
    }
    template <typename T>
    static void SendWebRequest(std::string url, WWWForm form, Success<T> success = {}, Failure failure = {},
                               int timeout = 0) {
        Send<T>(std::make_shared<WebRequestExtensions>(std::move(url), std::move(form)), std::move(success),
                std::move(failure), timeout);
    }

private:
    template <typename T>
    static void Send(std::shared_ptr<WebRequestExtensions> req, Success<T> success, Failure failure, int timeout) {
        static_assert(std::is_base_of_v<MessagePackObjectBase, T>, "a reply record derives from MessagePackObjectBase");
        req->showJson_ = ReplyLogPolicy<T>::ShowJson;
        req->secretPath_ = ReplyLogPolicy<T>::SecretPath();
        auto finish = [success = std::move(success), failure = std::move(failure)](WebRequestExtensions& r) {
            Complete<T>(r, success, failure);
        };
        RequestRunner::Instance().Start(std::make_unique<SendTask>(std::move(req), timeout, std::move(finish)));
    }

    // The step after the inner sender: decode, test the error text, call back.
    template <typename T>
    static void Complete(WebRequestExtensions& r, const Success<T>& success, const Failure& failure) {
        const platform::HttpResponse* platformRequest = r.request ? &*r.request : nullptr;
        if (!r.Error.empty()) {
            // Unguarded: an error here ends the task and the runner reports it.
            if (failure) failure(platformRequest);
            return;
        }
        std::shared_ptr<T> record;
        try {
            record = r.Deserialize<T>();
        } catch (const std::exception& e) {
            platform::Log::Error(r.ToString() + "\nError:" + e.what());
            if (failure) {
                try {
                    failure(platformRequest);
                } catch (...) {
                }
            }
            return;
        }
        if (record->IsSuccess()) {
            if (success) Guard([&] { success(record); });
            return;
        }
        platform::Log::Error(r.ToString() + "\nError:" + *record->error);
        if (failure) Guard([&] { failure(platformRequest); });
    }

    template <typename F>
    static void Guard(F&& callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            platform::Log::Error(e.what());
        } catch (...) {
            platform::Log::Error("WebRequestExtensions: a callback failed");
        }
    }

    std::string JsonLine() const;

    bool showJson_ = true;
    std::vector<int> secretPath_;
    mutable std::optional<std::string> logText_;
};

}  // namespace QM3::Mvc::Core
