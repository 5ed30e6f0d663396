#pragma once

#include <vector>

#include "platform/Vector.h"

// What the CPU reads of the court gimmicks when it aims: the positions of the targets that are
// live and not being removed. The gimmick manager implements it; a court without gimmicks has
// none.
class GimmickTargetLink {
public:
    virtual ~GimmickTargetLink() = default;
    virtual std::vector<platform::Vector3> LiveTargetPositions() const = 0;
};
