#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

// A reply as a small tree, so that a fault can cut or extend it before it is written. Records
// and lists are both MessagePack arrays; they differ in what a fault may append to them.
struct Reply {
    // Time: the server's clock when written; TimeAt: a fixed date-time (Unix seconds in number).
    enum class Kind { Record, List, Text, Nil, Time, TimeAt, Int, Bool };
    Kind kind = Kind::Record;
    std::string text;
    std::int64_t number = 0;
    std::vector<Reply> items;
    int status = 200;

    static Reply Record(std::vector<Reply> items) { return Reply{Kind::Record, {}, 0, std::move(items)}; }
    static Reply List(std::vector<Reply> items) { return Reply{Kind::List, {}, 0, std::move(items)}; }
    static Reply Text(std::string text) { return Reply{Kind::Text, std::move(text), 0, {}}; }
    static Reply Nil() { return Reply{Kind::Nil, {}, 0, {}}; }
    static Reply Time() { return Reply{Kind::Time, {}, 0, {}}; }
    // A fixed date-time in unix seconds (Time is the server clock's now).
    static Reply TimeAt(std::int64_t unixSeconds) { return Reply{Kind::TimeAt, {}, unixSeconds, {}}; }
    static Reply Int(std::int64_t n) { return Reply{Kind::Int, {}, n, {}}; }
    static Reply Bool(bool b) { return Reply{Kind::Bool, {}, b ? 1 : 0, {}}; }
    static Reply Stamp(std::int64_t unixSeconds) { return TimeAt(unixSeconds); }
    // A reply record whose error text is `error` (empty: success).
    static Reply Answer(std::string error, std::vector<Reply> fields = {}) {
        fields.insert(fields.begin(), Text(std::move(error)));
        return Record(std::move(fields));
    }
};

}  // namespace testserver
