#pragma once

namespace QM {

class IncentiveController;

// A listener told the result of each judgement of a promotion spot.
class IIncentiveEvent {
public:
    virtual ~IIncentiveEvent() = default;
    virtual void OnJudge(bool judge, IncentiveController* controller) = 0;
};

}  // namespace QM
