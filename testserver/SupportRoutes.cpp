/*
 * Acknowledges two fixed support routes with an empty-error reply and declines others.
 */
#include "SupportRoutes.h"

namespace testserver {

bool SupportRoutes::Answer(const std::string& route, Reply& reply) {
    if (route != "FeedBack/Send" && route != "Report/Send") return false;
    reply = Reply::Answer("");
    return true;
}

}  // namespace testserver
