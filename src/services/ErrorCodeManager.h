#pragma once

#include <optional>
#include <string>

#include "services/ErrorCode.h"

// Posts an error code to the server, fire and forget: nothing waits for the answer and a
// failed post is only logged by the request layer.
class ErrorCodeManager {
public:
    static void InsertErrorCode(ErrorCode code, const std::string& generate_id, std::optional<int> int1,
                                const std::string& string1);
    // Shows the code to the player first, then posts it.
    static void OpenDialog(ErrorCode code, const std::string& generate_id, std::optional<int> int1,
                           const std::string& string1);
};
