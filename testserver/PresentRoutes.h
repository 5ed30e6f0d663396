#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FormBody.h"
#include "Reply.h"
#include "backend/Backend.h"

namespace testserver {

// The stand-in server's present box (Present controller): the presents a player may still
// claim, the ones already claimed, and the claim. Presents come from the content file's
// "present" section (for every player) and per player from the backend. Called inside a
// backend transaction, so a claim of several ids is kept whole or not at all.
class PresentRoutes {
public:
    explicit PresentRoutes(Backend& backend) : backend_(backend) {}

    // True when the route is one of the three actions; the reply is then in `reply`.
    bool Answer(const std::string& route, const Fields& fields, std::int64_t nowSeconds, Reply& reply);

    // The presents the player may claim now: in their period, not yet claimed, by id.
    std::vector<Backend::Present> Open(const std::string& generateId, std::int64_t nowSeconds);
    // "12,7": each part a whole decimal number that fits 32 bits; none when any part is not.
    static std::optional<std::vector<std::int64_t>> ParseIds(const std::string& text);

private:
    std::vector<Backend::Present> ContentPresents();
    Reply Claim(const std::string& generateId, const std::string& ids, std::int64_t nowSeconds);

    Backend& backend_;
};

}  // namespace testserver
