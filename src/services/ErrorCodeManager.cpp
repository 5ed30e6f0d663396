/*
 * Sends an error code to the server as named text fields, with the app version added, and can show
 * it in the dialog beforehand. Both request callbacks are empty, so callers learn nothing of the
 * outcome.
 */
#include "services/ErrorCodeManager.h"

#include "platform/Services.h"
#include "server/MessagePackObjectBase.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"
#include "services/ErrorCodeDialog.h"

void ErrorCodeManager::InsertErrorCode(ErrorCode code, const std::string& generate_id, std::optional<int> int1,
                                       const std::string& string1) {
    using QM3::Mvc::Core::MessagePackObjectBase;
    using QM3::Mvc::Core::WebRequestExtensions;
    // "int1" is always sent, empty when the code carries no number.
    WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        QM::Url::ErrorCode("InsertErrorCode"),
        {{"code", std::to_string(static_cast<int>(code))},
         {"generate_id", generate_id},
         {"int1", int1 ? std::to_string(*int1) : std::string()},
         {"string1", string1},
         {"app_ver", platform::Services::Device().appVersion}},
        [](std::shared_ptr<MessagePackObjectBase>) {}, [](const platform::HttpResponse*) {}, 0);
}

void ErrorCodeManager::OpenDialog(ErrorCode code, const std::string& generate_id, std::optional<int> int1,
                                  const std::string& string1) {
    ErrorCodeDialog::Create(static_cast<int>(code));
    // Runs whatever Create returned, so a missing dialog template doesn't keep the code from being
    // posted.
    InsertErrorCode(code, generate_id, int1, string1);
}
