/*
 * Judges one spot against the default promotions list and then acts on the row that was chosen.
 * Judge stores the list and the row, and Last and OpenUrl work on those two, so both do nothing
 * until a judgement has run.
 */
#include "server/content/IncentiveController.h"

#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace QM {

bool IncentiveController::Judge() {
    const std::shared_ptr<::QM::Incentive> list = ::QM::Incentive::DefaultIncentive();
    if (!list || !list->IncentiveDtoList || list->IncentiveDtoList->empty()) return false;
    _incentiveDto.reset();
    _incentive = list;
    // Counted before the list judges, because the listeners are told inside that call and a gift
    // paid from there must carry the new number.
    ++judgementCount_;
    return _incentive->Judge(_spot, _incentiveDto, &_incentiveEventList, this);
}

void IncentiveController::Last() {
    if (_incentive) _incentive->Last(_incentiveDto);
}

bool IncentiveController::OpenUrl() {
    if (!_incentiveDto) return false;
    const std::string url = _incentiveDto->url.value_or("");
    if (url.empty()) {
        platform::Log::Info("IncentiveController: promotion " + std::to_string(_incentiveDto->id) + " has no link");
        return false;
    }
    // A promotion's link comes from the server: only web pages and the store page are opened.
    const std::string scheme = platform::UrlOpener::Scheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        platform::Log::Error("IncentiveController: promotion " + std::to_string(_incentiveDto->id) +
                             " has a link of scheme \"" + scheme + "\"; not opened");
        return false;
    }
    return platform::UrlOpener::Current().Open(url);
}

void IncentiveController::OnEnable() {
    if (_onEnable) Judge();
}

}  // namespace QM
