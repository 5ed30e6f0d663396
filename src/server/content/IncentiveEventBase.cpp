/*
 * Keeps the controller that reported the last judgement and passes Last on to it while the handle
 * still finds it.
 */
#include "server/content/IncentiveEventBase.h"

#include "server/content/IncentiveController.h"

namespace QM {

void IncentiveEventBase::OnJudge(bool, IncentiveController* controller) { incentiveController_ = controller; }

void IncentiveEventBase::Last() {
    if (IncentiveController* controller = incentiveController_.Get()) controller->Last();
}

}  // namespace QM
