#pragma once

#include "platform/Component.h"

namespace QM::Ad {

// Marks the mediation's test screen in the ad sample scene; it has no behaviour.
class AdmobMediationTest : public platform::Component {};

}  // namespace QM::Ad
