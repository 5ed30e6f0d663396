/*
 * Counts a field's characters against inclusive bounds: 3 fails, 4 and 8 pass; a missing field
 * counts as 0.
 */
#include "server/account/InputLimit.h"

void InputLimit::Check() {
    const int count = inputField ? inputField->CharacterCount() : 0;
    ok = count >= MinNum && count <= MaxNum;
}
