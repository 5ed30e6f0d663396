#pragma once

#include <string>
#include <vector>

#include "Reply.h"

namespace testserver {

// The positions of the reply record each route answers with, so that an error reply carries
// every one of them, as the game's readers of that record expect.
namespace ReplyShape {

// The positions after the error text as an error reply fills them: nil for texts, records and
// lists, 0 for numbers and false for truth values (a number or a truth value has no nil form
// in the game's readers). Empty for the bare reply record.
std::vector<Reply> ErrorPositions(const std::string& route);
// An error reply cut or padded to its record's positions; a success reply is left alone.
void Complete(const std::string& route, Reply& reply);

}  // namespace ReplyShape

}  // namespace testserver
