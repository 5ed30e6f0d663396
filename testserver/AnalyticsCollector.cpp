#include "AnalyticsCollector.h"

#include <httplib.h>

#include "FormBody.h"

namespace testserver {

namespace {

// The journal is for tests and local play; a long session must not grow it without bound.
constexpr std::size_t MaxHits = 10000;

}  // namespace

std::string AnalyticsCollector::Hit::Value(const std::string& key) const {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return {};
}

void AnalyticsCollector::Register(httplib::Server& server) {
    server.Get("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string::size_type q = req.target.find('?');
        Hit hit;
        hit.rawQuery = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        // The query is form-encoded like a POST body.
        hit.pairs = ParseFormBody(hit.rawQuery);
        int status;
        {
            std::lock_guard lock(mutex_);
            if (hits_.size() >= MaxHits) hits_.pop_front();
            hits_.push_back(std::move(hit));
            status = status_;
        }
        res.status = status;
        res.set_content(status == 200 ? "ok" : "collector fault", "text/plain");
    });
}

std::vector<AnalyticsCollector::Hit> AnalyticsCollector::Hits() const {
    std::lock_guard lock(mutex_);
    return {hits_.begin(), hits_.end()};
}

void AnalyticsCollector::Clear() {
    std::lock_guard lock(mutex_);
    hits_.clear();
}

void AnalyticsCollector::SetStatus(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

}  // namespace testserver
