#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "server/content/IIncentiveEvent.h"

namespace QM {

// The scene component base of a spot's listeners: keeps the controller of the last judgement
// so that the listener can mark its promotion accepted.
class IncentiveEventBase : public platform::Component, public IIncentiveEvent {
public:
    void OnJudge(bool judge, IncentiveController* controller) override;
    // Marks the last judgement's promotion accepted through its controller, when one is kept.
    virtual void Last();

    IncentiveController* GetIncentiveController() const { return incentiveController_.Get(); }

private:
    platform::Handle<IncentiveController> incentiveController_;
};

}  // namespace QM
