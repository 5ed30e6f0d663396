#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Vector.h"

// The launch that online play sends for every hit: enough for the other device to rebuild
// the identical path. Its text is
//   power ":" angle ":" start.x "," start.y "," start.z ":" aim.x "," aim.y "," aim.z
// with every number in its shortest form that reads back to the same float, written and
// read without any locale (a device set to a language with decimal commas would otherwise
// break the fields apart or rebuild a slightly different path).
struct TrajectoryShotRecord {
    float power = 0.0f;
    float angle = 0.0f;
    platform::Vector3 startPos;
    platform::Vector3 aimPos;

    std::string ToText() const;

    // Reads a received text. A wrong number of fields, a field that is not wholly a number,
    // or a number that is not finite refuses the whole record with an error log line, so no
    // path of NaN or infinity can ever reach the shuttle.
    static std::optional<TrajectoryShotRecord> Parse(std::string_view text);

    bool operator==(const TrajectoryShotRecord&) const = default;
};
