/*
 * Posts the online info request and builds the text that describes the equipped racket for it.
 */
#include "online/lobby/Online.h"

#include <utility>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "server/ServerCall.h"
#include "server/Url.h"

void Online::GetOnlineInfoList(const std::string& racketData, Success success, Failure failure) {
    const platform::FormFields form{{"success", ServerCall::Flag(GameController::IsDebug)},
                                    {"generate_id", SaveData::GenerateId()},
                                    {"select_racket", racketData}};
    ServerCall::Post<Redezoriv::OnlineInfoJson>(QM::Url::Online("GetOnlineInfoList"), form, std::move(success),
                                                std::move(failure));
}

// The selected number is first mapped to a racket id, which then looks up both levels: id 12,
// level 3, skill level 5 gives "12_3_5".
std::string Online::RacketText() {
    const int racketId = MstData::RacketIdFromMstNumber(SaveData::SelectRacketNumber());
    return std::to_string(racketId) + "_" + std::to_string(SaveData::GetRacketLevel(racketId)) + "_" +
           std::to_string(SaveData::GetRacketSkillLevel(racketId));
}

// The temporary Online may end before the reply, since the request uses no member of it.
void Online::CheckServerInformation(Success success, Failure failure) {
    Online().GetOnlineInfoList(RacketText(), std::move(success), std::move(failure));
}
