/*
 * Passes the public id as Facts' extra line and GenerateId as player id.
 */
#include "services/support/ContactManagerUiBase.h"

namespace QM {

std::string ContactManagerUiBase::FactLines(const std::string& address) const {
    const std::string publicId = PublicId();
    return Facts(address, &publicId, GenerateId());
}

}  // namespace QM
