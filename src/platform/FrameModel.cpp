/*
 * Registers each model with the host current at its construction and passes resting changes and
 * destruction on to that host.
 */
#include "platform/FrameModel.h"

#include "platform/Host.h"

namespace platform {

FrameModel::FrameModel() : host_(Host::Current()) {
    if (host_) host_->RegisterModel(*this);
}

FrameModel::FrameModel(const FrameModel& other) : Component(other), host_(Host::Current()) {
    if (host_) host_->RegisterModel(*this);
}

void FrameModel::SetResting(bool resting) {
    if (host_) host_->SetModelResting(*this, resting);
}

FrameModel::~FrameModel() {
    // The stored host may be gone or replaced by now, so it is used only while still current.
    if (host_ && Host::Current() == host_) host_->UnregisterModel(*this);
}

}  // namespace platform
