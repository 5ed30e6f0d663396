#pragma once

#include <string>

#include "services/support/ContactManagerBase.h"

namespace QM {

// The contact screen's twin base for the other text toolkit: the same form and flow, but the
// body also carries the player's public id ("null " when there is none) and takes the
// player's id from the GenerateId getter rather than from the stored value.
class ContactManagerUiBase : public ContactManagerBase {
protected:
    std::string ClassName() const override { return "ContactManagerUiBase"; }
    std::string FactLines(const std::string& address) const override;
};

}  // namespace QM
