#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "server/content/Incentive.h"

namespace QM {

class IncentiveEventBase;

// One promotion spot of a screen: judges the default list at its spot number and keeps the
// chosen promotion until the next judgement.
class IncentiveController : public platform::Component {
public:
    // Set in the scene.
    int _spot = 0;
    // Judge whenever the component is enabled.
    bool _onEnable = false;
    std::vector<platform::Handle<IncentiveEventBase>> _incentiveEventList;

    std::shared_ptr<::QM::Incentive> Incentive() const { return _incentive; }
    std::shared_ptr<::QM::IncentiveDto> IncentiveDto() const { return _incentiveDto; }

    // False without a default list with rows (no listener is told then).
    bool Judge();
    // Marks the chosen promotion accepted.
    void Last();
    // Opens the chosen promotion's link: only web and store links (http, https, market); any
    // other link is refused and logged. True when the link was handed to the system.
    bool OpenUrl();

    void OnEnable() override;

protected:
    std::shared_ptr<::QM::Incentive> _incentive;
    std::shared_ptr<::QM::IncentiveDto> _incentiveDto;
    // Counts judgements, so a gift is tied to the showing it belongs to.
    int judgementCount_ = 0;
};

}  // namespace QM
