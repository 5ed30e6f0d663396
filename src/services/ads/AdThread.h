#pragma once

#include "platform/Component.h"

namespace QM::Ad {

// The ad framework's runner: an empty component on the kept object "Ad Thread", on which the
// list fetch and the advertising-id post run. Its presence marks that the framework started.
class AdThread : public platform::Component {};

}  // namespace QM::Ad
