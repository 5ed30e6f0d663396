#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/lobby/OnlineInfoJson.h"

// The caller of the online info call of the game's web API.
class Online {
public:
    using Success = std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)>;
    using Failure = std::function<void()>;

    // Posts "success" (the debug switch), "generate_id" (also when empty) and "select_racket".
    void GetOnlineInfoList(const std::string& racketData, Success success, Failure failure);
    // The same with the equipped racket: its id, level and skill level joined by "_".
    static void CheckServerInformation(Success success, Failure failure);
    static std::string RacketText();
};
