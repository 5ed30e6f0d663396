/*
 * Runs analytics requests on one persistent object. Run starts the GET and a coroutine that share
 * a Pending slot: the HTTP callback fills it, and Hit waits for that before handing the response
 * to the caller's function.
 */
#include "services/GoogleAnalyticsThread.h"

#include <memory>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/Object.h"
#include "platform/StaticState.h"

namespace QM {

namespace {

GoogleAnalyticsThread* g_instance = nullptr;
const bool g_registered = platform::StaticState::Register([] { g_instance = nullptr; });

}  // namespace

GoogleAnalyticsThread* GoogleAnalyticsThread::Instance() {
    (void)g_registered;
    if (g_instance) return g_instance;
    if (!platform::Host::Current()) return nullptr;
    platform::GameObject* object = platform::GameObject::Create(ObjectName);
    platform::Object::DontDestroyOnLoad(object);
    g_instance = object->AddComponent<GoogleAnalyticsThread>();
    return g_instance;
}

void GoogleAnalyticsThread::OnDestroy() {
    // The comparison keeps the end of some other instance from clearing the pointer to the current
    // one.
    if (g_instance == this) g_instance = nullptr;
}

void GoogleAnalyticsThread::Run(std::string url, Result result) {
    // Both the HTTP callback and the coroutine own the slot, so a response that comes after the
    // coroutine has gone still has a valid place to land.
    auto done = std::make_shared<Pending>();
    // No time-out of its own: the client's transport time-out ends a stalled hit.
    platform::HttpClient::Get(url, 0.0, [done](platform::HttpResponse response) { *done = std::move(response); });
    StartCoroutine(Hit(std::move(url), std::move(result), std::move(done)));
}

platform::Coroutine GoogleAnalyticsThread::Hit(std::string url, Result result, std::shared_ptr<Pending> done) {
    // A named wait: this compiler destroys a temporary awaitable with captures twice.
    platform::WaitUntil answered([done] { return done->has_value(); });
    co_await answered;
    if (result) result(url, **done);
}

}  // namespace QM
