#pragma once

#include <string>

#include "FormBody.h"
#include "Reply.h"

namespace testserver {

// The API server's support posts: the player's feedback and an online match's report. The
// journal keeps what arrived; the reply is the bare record whose error text is empty.
class SupportRoutes {
public:
    // True when the route is one of these; the reply is then in `reply`.
    static bool Answer(const std::string& route, Reply& reply);
};

}  // namespace testserver
