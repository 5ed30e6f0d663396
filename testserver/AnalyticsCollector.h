#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <deque>
#include <vector>

namespace httplib {
class Server;
}

namespace testserver {

// A local stand-in for the web analytics collector: "GET /collect" journals each hit's raw
// query and its decoded pairs and answers 200, or the set status.
class AnalyticsCollector {
public:
    struct Hit {
        std::string rawQuery;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string Value(const std::string& key) const;
    };

    void Register(httplib::Server& server);

    std::vector<Hit> Hits() const;
    void Clear();
    // 200 answers normally; anything else fails every hit with that status.
    void SetStatus(int status);

private:
    mutable std::mutex mutex_;
    std::deque<Hit> hits_;
    int status_ = 200;
};

}  // namespace testserver
