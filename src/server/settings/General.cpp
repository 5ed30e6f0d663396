#include "server/settings/General.h"

#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace QM {

void General::GetGeneralList(SuccessAction success, FailureAction failure) {
    using QM3::Mvc::Core::WebRequestExtensions;
    WebRequestExtensions::SendWebRequest<GeneralJson>(
        Url::General("GetGeneralList"),
        [success = std::move(success)](std::shared_ptr<GeneralJson> reply) {
            if (success) success(std::move(reply));
        },
        // The failed request itself is dropped: the settings have no use for it.
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

}  // namespace QM
