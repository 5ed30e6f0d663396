/*
 * Loads a list of promotion rows and decides which of them, if any, is to be shown at a given
 * spot. Create requests the list and SetIncentiveDtoList sorts it by id, highest first, so Judge
 * picks the passing row with the highest id. JudgeRow does the test for one row and moves that
 * row's counters, which live in the store under keys built from its id and spot. It only reports
 * that something changed; the Judge methods do the saving. Last sets the counter that stops rows
 * flagged last from passing again.
 */
#include "server/content/Incentive.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"
#include "server/content/IncentiveEventBase.h"

namespace QM {
namespace {

std::shared_ptr<Incentive> g_default;

// Registered during static initialisation, so the shared instance can be dropped through
// ResetStatics.
const bool g_registered = platform::StaticState::Register([] { Incentive::ResetStatics(); });

// Dereferencing the key is sound because GetKey returns nullopt only for a null dto, and this one
// is a reference.
int Counter(const IncentiveDto& dto, const char* name) {
    return platform::Services::Store().GetInt(*Incentive::GetKey(&dto, name), 0);
}

// The four counter keys of one row, built from its key once.
struct CounterKeys {
    // An empty name makes GetKey leave out the dot, so it is added here. Of(name) must equal
    // GetKey(dto, name), or Counter would read other keys than JudgeRow writes.
    explicit CounterKeys(const IncentiveDto& dto) : base(*Incentive::GetKey(&dto, "") + ".") {}
    std::string Of(const char* name) const { return base + name; }
    int Get(const char* name) const { return platform::Services::Store().GetInt(Of(name), 0); }
    void Set(const char* name, int value) const { platform::Services::Store().SetInt(Of(name), value); }
    std::string base;
};

// Absent rows go last; ids are compared, never subtracted, so no pair of ids can overflow.
bool HigherIdFirst(const std::shared_ptr<IncentiveDto>& a, const std::shared_ptr<IncentiveDto>& b) {
    // Two absent rows compare false both ways, as the sort's ordering requires.
    if (!a || !b) return a && !b;
    return a->id > b->id;
}

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

std::shared_ptr<Incentive> Incentive::DefaultIncentive() { return g_default; }

void Incentive::ResetStatics() {
    (void)g_registered;
    g_default.reset();
}

// The new instance takes the place of the old one. Until its list has been set, Judge on it passes
// nothing.
void Incentive::SetDefaultIncentive(SuccessAction success, FailureAction failure) {
    g_default = Create(std::move(success), std::move(failure));
}

std::shared_ptr<Incentive> Incentive::Create(SuccessAction success, FailureAction failure) {
    auto incentive = std::make_shared<Incentive>();
    // The pending request must not keep the object alive. If it is gone when the reply comes, the
    // list is not stored, but the caller's success still runs.
    std::weak_ptr<Incentive> weak = incentive;
    incentive->GetIncentiveList(
        [weak, success = std::move(success)](std::shared_ptr<IncentiveJson> reply) {
            // Stored before success is called, so the caller can judge spots from inside its
            // callback.
            if (auto self = weak.lock()) self->SetIncentiveDtoList(reply->incentiveList);
            if (success) success(reply);
        },
        std::move(failure));
    return incentive;
}

void Incentive::SetIncentiveDtoList(IncentiveList list) {
    IncentiveDtoList = std::move(list);
    // The order decides which row wins in Judge. Being stable, the sort leaves rows with equal ids
    // in the order they arrived.
    if (IncentiveDtoList) std::stable_sort(IncentiveDtoList->begin(), IncentiveDtoList->end(), HigherIdFirst);
}

std::string Incentive::Url() { return QM::Url::Incentive("GetIncentiveList"); }

// Hands the reply to the callback without storing it; Create is what puts it into the object.
// Either callback may be unset, and failure is not given the response.
void Incentive::GetIncentiveList(SuccessAction success, FailureAction failure) {
    using QM3::Mvc::Core::WebRequestExtensions;
    WebRequestExtensions::SendWebRequest<IncentiveJson>(
        Url(),
        [success = std::move(success)](std::shared_ptr<IncentiveJson> reply) {
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

// For id 12 and spot 3 the key is the prefix followed by ",id:12,spot:3", then a dot and the name
// if there is one. Changing this format would cut rows off from their stored counters.
std::optional<std::string> Incentive::GetKey(const IncentiveDto* dto, std::string_view name) {
    if (!dto) return std::nullopt;
    std::string key = std::string(KeyPrefix) + ",id:" + std::to_string(dto->id) + ",spot:" + std::to_string(dto->spot);
    if (!name.empty()) key += "." + std::string(name);
    return key;
}

// The tests run in a fixed order, and a row turned away early keeps its later counters untouched.
// languageChecked spares a second language test when the caller has done it. changed is only ever
// set to true, so one flag can gather several rows.
bool Incentive::JudgeRow(const IncentiveDto* dto, bool& changed, bool languageChecked) {
    if (!dto || !dto->active || (!languageChecked && !dto->JudgeLanguage())) return false;
    const platform::DateTime now = platform::Services::Clock().Now();
    // Both ends of the period count as inside it.
    if (now < dto->start || now > dto->end) return false;
    const CounterKeys keys(*dto);
    const int seen = keys.Get(FirstViewKey);
    // With firstView at 2, the first two judgements raise the counter to 1 and then 2 and fail;
    // the third gets past this test.
    if (seen < dto->firstView) {
        keys.Set(FirstViewKey, seen + 1);
        changed = true;
        return false;
    }
    // Only rows flagged last heed this counter, which the method Last sets.
    if (dto->last && keys.Get(LastKey) == 1) return false;
    const int i = keys.Get(IntervalKey);
    switch (dto->interval) {
        case 0: return true;
        case -1:
            if (i == ShownOnceMark) return false;
            keys.Set(IntervalKey, ShownOnceMark);
            changed = true;
            return true;
        default: {
            changed = true;
            const int k = keys.Get(LastIntervalKey);
            // Widened: a damaged stored counter must not overflow the difference.
            if (i == 0 || static_cast<std::int64_t>(i) - k == dto->interval) {
                keys.Set(LastIntervalKey, 1);
                keys.Set(IntervalKey, 1);
                return true;
            }
            // At the int limit the counter stays put instead of overflowing.
            keys.Set(IntervalKey, i == std::numeric_limits<int>::max() ? i : i + 1);
            return false;
        }
    }
}

// Judges this one row whatever its spot, and writes the store only if a counter moved.
bool Incentive::Judge(const std::shared_ptr<IncentiveDto>& dto) {
    bool changed = false;
    const bool passed = JudgeRow(dto.get(), changed, false);
    if (changed) platform::Services::Store().Save();
    return passed;
}

bool Incentive::Judge(int spot, std::shared_ptr<IncentiveDto>& chosen, Listeners* listeners,
                      IncentiveController* controller) {
    chosen.reset();
    bool result = false;
    bool changed = false;
    // Captures result by reference, so it reports the value at the moment it is called.
    const auto tell = [&] {
        if (!listeners) return;
        // Listeners destroyed since the scene was made drop out, from the back.
        for (std::size_t n = listeners->size(); n > 0; --n)
            if (!(*listeners)[n - 1]) listeners->erase(listeners->begin() + static_cast<std::ptrdiff_t>(n - 1));
        for (const auto& listener : *listeners)
            if (IncentiveEventBase* l = listener.Get()) l->OnJudge(result, controller);
    };
    try {
        if (IncentiveDtoList) {
            for (const auto& row : *IncentiveDtoList) {
                if (!row || !row->JudgeLanguage() || row->spot != spot) continue;
                // JudgeRow stands first so that rows after the chosen one are still judged and
                // their counters move. If rows 9 and 4 both pass, 9 is chosen, but 4 has been
                // counted too.
                if (JudgeRow(row.get(), changed, true) && !chosen) chosen = row;
            }
        }
    } catch (...) {
        // The listeners hear of a judgement that failed part way, then the failure goes on.
        if (changed) platform::Services::Store().Save();
        // result is still false here, since it is set only after the loop.
        tell();
        throw;
    }
    // One commit for the whole spot: each save is a synchronous store transaction.
    if (changed) platform::Services::Store().Save();
    result = chosen != nullptr;
    tell();
    return result;
}

bool Incentive::Judge(int spot, std::shared_ptr<IncentiveDto>& chosen) { return Judge(spot, chosen, nullptr, nullptr); }

// Writes the mark whether or not the row is flagged last, and saves at once.
void Incentive::Last(const std::shared_ptr<IncentiveDto>& dto) {
    if (!dto) return;
    CounterKeys(*dto).Set(LastKey, 1);
    platform::Services::Store().Save();
}

// Lists the rows with their current counters as text, reading the store without changing it. A
// missing list, an empty list and a null row each have their own wording.
std::string Incentive::ToStringAll() const {
    if (!IncentiveDtoList) return "IncentiveDtoList : null";
    if (IncentiveDtoList->empty()) return "IncentiveDtoList.Count : 0";
    std::string text;
    for (std::size_t index = 0; index < IncentiveDtoList->size(); ++index) {
        text += "\n[" + std::to_string(index) + "] ";
        const IncentiveDto* row = (*IncentiveDtoList)[index].get();
        if (!row) {
            text += "{ null },";
            continue;
        }
        const auto field = [&](const char* name, const std::string& value) {
            text += std::string(",\n\t") + name + " : " + value;
        };
        const auto str = [](const std::optional<std::string>& value) { return value.value_or(""); };
        // The id is written without field because it opens the block and must not be preceded by a
        // comma.
        text += "{\n\tid : " + std::to_string(row->id);
        field("spot", std::to_string(row->spot));
        field("active", Bool(row->active));
        field("language", str(row->language));
        field("firstView", std::to_string(row->firstView));
        field("last", Bool(row->last));
        field("interval", std::to_string(row->interval));
        field("incentiveType", std::to_string(row->incentiveType));
        field("incentiveVolume", std::to_string(row->incentiveVolume));
        field("title", str(row->title));
        field("message", str(row->message));
        field("textOk", str(row->textOk));
        field("textNg", str(row->textNg));
        field("imageName", str(row->imageName));
        field("url", str(row->url));
        field("appVer", str(row->appVer));
        field("start", row->start.ToText());
        field("end", row->end.ToText());
        for (const char* counter : {FirstViewKey, LastKey, IntervalKey, LastIntervalKey})
            field(counter, std::to_string(Counter(*row, counter)));
        text += ",\n},";
    }
    return text;
}

}  // namespace QM
