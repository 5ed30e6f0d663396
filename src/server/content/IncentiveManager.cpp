/*
 * Runs the promotion dialog from fetch to gift. Initialize starts the fetch, the reply leads
 * through DefaultSet to Judge and ShowDilog, and Yes or No ends the showing. The judgement count
 * inherited from the controller ties a gift to one showing, so paying depends on Judge having run.
 */
#include "server/content/IncentiveManager.h"

#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/ui/Label.h"

namespace {
const bool g_registered = platform::StaticState::Register([] { IncentiveManager::ResetStatics(); });

constexpr int DiamondGift = 1;
constexpr int CoinGift = 2;
}  // namespace

bool IncentiveManager::Shown = false;

void IncentiveManager::ResetStatics() {
    (void)g_registered;
    Shown = false;
}

void IncentiveManager::Initialize() {
    // Leaving because of the tutorial does not set Shown, so a later call can still fetch.
    if (SaveData::TutorialEnd() == 0 || Shown) return;
    Shown = true;
    // A failed fetch shows nothing and is not tried again in this run.
    platform::Handle<IncentiveManager> self(this);
    QM::Incentive::SetDefaultIncentive([self](std::shared_ptr<QM::IncentiveJson> reply) {
        if (IncentiveManager* manager = self.Get()) manager->DefaultSet(reply);
    });
}

void IncentiveManager::DefaultSet(const std::shared_ptr<QM::IncentiveJson>&) {
    // The reply is not read here: Judge takes the rows from the default list.
    if (Judge()) ShowDilog(this);
}

void IncentiveManager::ShowDilog(QM::IncentiveController* controller) {
    const std::shared_ptr<QM::IncentiveDto> dto = controller ? controller->IncentiveDto() : nullptr;
    if (!dto) return;
    if (titleText) titleText->SetText(dto->title.value_or(""));
    if (messageText) messageText->SetText(dto->message.value_or(""));
    if (yesButtonText) yesButtonText->SetText(dto->textOk.value_or(""));
    if (incentiveDialog) incentiveDialog->SetActive(true);
}

void IncentiveManager::Yes() {
    // The result is not used: the mark and the gift do not depend on the link opening.
    OpenUrl();
    Last();
    if (incentiveDialog) incentiveDialog->SetActive(false);
    GiftItem();
    // The accepted mark is already on disk (Last flushes): the gift goes there at once too, so
    // a kill right after Yes cannot keep the mark and lose the gift.
    platform::Services::Store().Save();
}

void IncentiveManager::No() {
    if (incentiveDialog) incentiveDialog->SetActive(false);
}

void IncentiveManager::GiftItem() {
    if (!_incentiveDto) return;
    const QM::IncentiveDto& dto = *_incentiveDto;
    // Both numbers start at 0 and the first judgement makes the count 1, so the first gift passes;
    // paying sets paidJudgement_ to 1, and a second Yes is refused until Judge counts 2.
    if (paidJudgement_ == judgementCount_) {
        platform::Log::Error("付与: promotion " + std::to_string(dto.id) + " was already paid for this showing");
        return;
    }
    const char* kind = dto.incentiveType == CoinGift ? "Coin" : dto.incentiveType == DiamondGift ? "Diamond" : "";
    if ((dto.incentiveType == CoinGift || dto.incentiveType == DiamondGift) && dto.incentiveVolume <= 0) {
        platform::Log::Error(std::string("付与:") + kind + " " + std::to_string(dto.incentiveVolume) +
                             " is no gift; nothing paid");
        return;
    }
    // Other types get here too: they are marked and logged with an empty kind, but neither line
    // below adds anything.
    paidJudgement_ = judgementCount_;
    if (dto.incentiveType == CoinGift) SaveData::CoinAdd(dto.incentiveVolume);
    if (dto.incentiveType == DiamondGift) SaveData::DiamondAdd(dto.incentiveVolume);
    platform::Log::Info(std::string("付与:") + kind + " +" + std::to_string(dto.incentiveVolume));
}
