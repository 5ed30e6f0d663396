/*
 * Reports a finished account move to the server as one form post.
 */
#include "server/account/TakeOverUser.h"

#include "data/SaveData.h"
#include "platform/Services.h"
#include "server/Url.h"
#include "server/account/AccountReplies.h"

namespace QM {

void TakeOverUser::InsertTakeOverUser(Success success, Failure failure) {
    const auto& device = platform::Services::Device();
    // The id is read as the form is built, so the call belongs after the received save was loaded;
    // earlier it would report the id from before the move.
    const platform::FormFields form = {{"generate_id", SaveData::GenerateId()},
                                       {"language", device.systemLanguage},
                                       {"appVer", device.appVersion},
                                       {"model", device.deviceModel}};
    account_replies::Post<QM3::Mvc::Core::MessagePackObjectBase>(Url::TakeOverUser("InsertTakeOverUser"), form,
                                                                 std::move(success), std::move(failure));
}

}  // namespace QM
