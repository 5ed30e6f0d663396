#pragma once

#include "data/AdjustAspect.h"

namespace QM {

// The maker's framework's letterbox: the same fields and behaviour as ::AdjustAspect.
class AdjustAspect : public platform::CopyableComponent<AdjustAspect, ::AdjustAspect> {};

}  // namespace QM
