/*
 * Captures where an install came from and reports it to the server. Initialize checks the stored
 * flag and the network, then GetReferrer has Ask create a receiver object for the plug-in's
 * answer. StoreAnswer splits that answer, writes its three values to the platform store and hands
 * them, read back, to the action, which here calls Register for the post. The steps share the
 * store, where the two times are kept as decimal text.
 */
#include "server/InstallReferrer.h"

#include <charconv>
#include <exception>
#include <vector>

#include "platform/Guid.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/Services.h"
#include "server/InstallReferrerReceiver.h"
#include "server/MessagePackObjectBase.h"
#include "server/ServerCall.h"
#include "server/Url.h"

namespace QM {

namespace {

// Gives one part more than there are separators and keeps empty ones: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::int64_t StoredInt64(const std::string& key) {
    return InstallReferrer::ParseInt64(platform::Services::Store().GetString(key)).value_or(0);
}

void StoreInt64(const std::string& key, std::int64_t value) {
    platform::Services::Store().SetString(key, std::to_string(value));
}

}  // namespace

const platform::DateTime InstallReferrer::UNIX_EPOCH = platform::DateTime::FromTicks(platform::DateTime::UnixEpochTicks);

std::optional<std::int64_t> InstallReferrer::ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr must have reached the end:
    // "12x" yields 12 but is refused. A leading space or "+" is refused too, and a number beyond
    // 64 bits sets ec.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void InstallReferrer::StoreAnswer(const std::string& answer, const std::string& keyPrefix, const Action& action) {
    auto& store = platform::Services::Store();
    const auto parts = Split(answer, ',');
    // With fewer than three parts nothing is written, so earlier stored values stay, and parts[1]
    // and parts[2] are sure to exist below.
    if (parts.size() < 3) {
        platform::Log::Error("QM.InstallReferrer: the answer has " + std::to_string(parts.size()) +
                             " parts, not referrer, click and begin");
        return;
    }
    store.SetString(keyPrefix + ReferrerKey, parts[0]);
    const auto click = ParseInt64(parts[1]);
    if (!click) {
        platform::Log::Error("QM.InstallReferrer: the click time is not a number: " + parts[1]);
        return;
    }
    StoreInt64(keyPrefix + ClickKey, *click);
    // With "abc,12,x" the referrer "abc" and click 12 are already stored here; begin keeps its
    // earlier value and the action is not called.
    const auto begin = ParseInt64(parts[2]);
    if (!begin) {
        platform::Log::Error("QM.InstallReferrer: the begin time is not a number: " + parts[2]);
        return;
    }
    StoreInt64(keyPrefix + BeginKey, *begin);
    if (action)
        action(store.GetString(keyPrefix + ReferrerKey), StoredInt64(keyPrefix + ClickKey),
               StoredInt64(keyPrefix + BeginKey));
}

void InstallReferrer::Ask(std::function<void(const std::string&)> onAnswer) {
    // The answer is addressed by object name, so the GUID keeps two open questions apart. The
    // method name "OnReceive" passed below must match the one
    // InstallReferrerReceiver::ReceiveMessage accepts.
    auto* receiver = InstallReferrerReceiver::Create(ReceiverPrefix + platform::Guid::NewGuid().ToString(),
                                                     std::move(onAnswer));
    try {
        platform::OutsideServices::InstallReferrer().GetReferrer(receiver->GetGameObject().Name(), "OnReceive");
    } catch (const std::exception& e) {
        platform::Log::Info(std::string("QM.InstallReferrer.GetReferrer : ") + e.what());
    }
}

bool InstallReferrer::IsRegistered() { return platform::Services::Store().GetInt(IsRegisteredKey, 0) == 1; }
void InstallReferrer::SetIsRegistered(bool value) { platform::Services::Store().SetInt(IsRegisteredKey, value ? 1 : 0); }
std::string InstallReferrer::Referrer() { return platform::Services::Store().GetString(ReferrerKey); }
void InstallReferrer::SetReferrer(const std::string& value) { platform::Services::Store().SetString(ReferrerKey, value); }
std::int64_t InstallReferrer::Click() { return StoredInt64(ClickKey); }
void InstallReferrer::SetClick(std::int64_t value) { StoreInt64(ClickKey, value); }
std::int64_t InstallReferrer::Begin() { return StoredInt64(BeginKey); }
void InstallReferrer::SetBegin(std::int64_t value) { StoreInt64(BeginKey, value); }

void InstallReferrer::Initialize(const std::string& generate_id) {
    if (IsRegistered()) return;
    if (platform::HttpClient::Reachability() == platform::NetworkReachability::NotReachable) return;
    // Marked before asking: the plug-in is asked at most once per install, whatever follows.
    SetIsRegistered(true);
    // The id is captured by value because the answer can come after Initialize has returned and
    // its reference argument is gone.
    GetReferrer([generate_id](const std::string& referrer, std::int64_t click, std::int64_t begin) {
        Register(generate_id, referrer, click, begin);
    });
}

void InstallReferrer::GetReferrer(Action action) {
    Ask([action = std::move(action)](const std::string& answer) { StoreAnswer(answer, "", action); });
}

void InstallReferrer::Register(const std::string& generate_id, const std::string& referrer, std::int64_t click,
                               std::int64_t begin) {
    if (generate_id.empty()) return;
    using Base = QM3::Mvc::Core::MessagePackObjectBase;
    ServerCall::Post<Base>(
        Url::InstallReferrer("Register"),
        {{"generate_id", generate_id},
         {"referrer", referrer},
         {"click", ServerCall::Decimal(click)},
         {"begin", ServerCall::Decimal(begin)}},
        [](std::shared_ptr<Base> reply) {
            // A null reply counts as a failed call and leaves the flag as it is.
            if (!reply) {
                platform::Log::Error("通信失敗");
                return;
            }
            SetIsRegistered(true);
            platform::Log::Info("リファラ登録成功");
        },
        [] { platform::Log::Error("通信失敗"); });
}

std::int64_t InstallReferrer::ToUnixTime(platform::DateTime value) {
    // Integer division truncates toward zero: at 10,000,000 ticks per second, 25,000,000 ticks
    // after the epoch give 2, and 15,000,000 before it give -1, not -2.
    return (value.Ticks() - UNIX_EPOCH.Ticks()) / platform::DateTime::TicksPerSecond;
}

}  // namespace QM
