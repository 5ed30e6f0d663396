#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "server/content/IncentiveJson.h"

namespace QM {

class IncentiveController;
class IncentiveEventBase;

// The promotions list of the server and its rules: which promotion may show at a spot now.
// Each promotion counts its judgements per spot in the key-value store, so how often it shows
// is counted across runs.
class Incentive : public std::enable_shared_from_this<Incentive> {
public:
    using SuccessAction = std::function<void(std::shared_ptr<IncentiveJson>)>;
    using FailureAction = std::function<void()>;
    using IncentiveList = IncentiveJson::IncentiveList;
    using Listeners = std::vector<platform::Handle<IncentiveEventBase>>;

    static constexpr const char* KeyPrefix = "QM.Incentive.IncentiveDto.Judge.";
    static constexpr const char* FirstViewKey = "firstViewKey";
    static constexpr const char* LastKey = "lastKey";
    static constexpr const char* IntervalKey = "intervalKey";
    static constexpr const char* LastIntervalKey = "lastIntervalKey";
    // The interval counter's mark after the one showing of a show-once promotion.
    static constexpr int ShownOnceMark = -2;

    // The list object the spots judge against; none until SetDefaultIncentive runs.
    static std::shared_ptr<Incentive> DefaultIncentive();
    // Makes a new list object, which starts its fetch at once, as the default one.
    static void SetDefaultIncentive(SuccessAction success = {}, FailureAction failure = {});
    // Makes a list object and starts its fetch: on the reply the list is stored (highest id
    // first) and success gets the reply; failure is passed on unchanged.
    static std::shared_ptr<Incentive> Create(SuccessAction success = {}, FailureAction failure = {});

    // The received rows, sorted by id from highest to lowest (absent rows last); none until
    // the reply arrives.
    IncentiveList IncentiveDtoList;
    // Stores and sorts a list as the reply does.
    void SetIncentiveDtoList(IncentiveList list);

    static std::string Url();
    void GetIncentiveList(SuccessAction success = {}, FailureAction failure = {});

    // "QM.Incentive.IncentiveDto.Judge.,id:<id>,spot:<spot>.<name>", without the final "."
    // and name for an empty name; none for an absent row.
    static std::optional<std::string> GetKey(const IncentiveDto* dto, std::string_view name);

    // The spot's judgement: every row of the spot is judged (its counters advance), the
    // highest passing id is chosen; the listeners are told the result. The counters are
    // flushed once, at the end.
    bool Judge(int spot, std::shared_ptr<IncentiveDto>& chosen, Listeners* listeners, IncentiveController* controller);
    bool Judge(int spot, std::shared_ptr<IncentiveDto>& chosen);
    // One promotion's rules; advances and flushes its counters.
    bool Judge(const std::shared_ptr<IncentiveDto>& dto);
    // Marks the promotion accepted and flushes the store.
    void Last(const std::shared_ptr<IncentiveDto>& dto);

    // A debug text of the whole list, each row with its counters.
    std::string ToStringAll() const;

    static void ResetStatics();

private:
    // The rules of one row; changed tells whether a counter was written. languageChecked: the
    // caller has already judged the row's language.
    static bool JudgeRow(const IncentiveDto* dto, bool& changed, bool languageChecked);
};

}  // namespace QM
