#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/HttpClient.h"


namespace QM {

// The persistent runner of the analytics hits ("___GoogleAnalyticsThread"): each hit is its
// own task that issues one GET and polls it every frame until it is done.
class GoogleAnalyticsThread : public platform::Component {
public:
    static constexpr const char* ObjectName = "___GoogleAnalyticsThread";
    using Result = std::function<void(const std::string& url, const platform::HttpResponse& response)>;

    // Made on first use (and again once it has gone); null without a running host.
    static GoogleAnalyticsThread* Instance();

    void Run(std::string url, Result result);

protected:
    void OnDestroy() override;

private:
    using Pending = std::optional<platform::HttpResponse>;
    platform::Coroutine Hit(std::string url, Result result, std::shared_ptr<Pending> done);
};

}  // namespace QM
