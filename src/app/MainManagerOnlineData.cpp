/*
 * Fetches the player's online data under the loading overlay, spreads the reply over the save
 * data, the life manager and the league manager, then runs the caller's end action. Success and
 * failure both finish by running that action and then taking the overlay down; a failure still
 * runs the life check, but with a default-constructed time. While generalGetEnd is false nothing
 * is fetched and the action is not run.
 */
#include "app/MainManager.h"

#include <memory>
#include <utility>

#include "data/SaveData.h"
#include "online/lobby/LeagueManager.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/OnlineUser.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {

// The overlay's time-out while the online user data is asked for.
constexpr float OnlineDataLoadingSeconds = 30.0f;

}  // namespace

void MainManager::OnlineDataCheck(std::function<void()> endAction) {
    if (!generalGetEnd) return;
    Loading(true, OnlineDataLoadingSeconds);
    // Both callbacks need the action, so they share one holder; moving it into the first would
    // leave the second empty.
    auto end = std::make_shared<std::function<void()>>(std::move(endAction));
    OnlineUser::GetOnlineUserData(
        [end](std::shared_ptr<OnlineUserJson> reply) {
            LifeManager* life = LifeManager::Instance();
            if (life) life->lastServerCheckSuccess = true;
            if (reply && reply->onlineUserDto) {
                const OnlineUserDto& dto = *reply->onlineUserDto;
                SaveData::SetOnlineLifeCount(dto.server_life);
                SaveData::SetOnlineLifeMoveTime(dto.life_move_time.ToText());
                if (life) life->AwakeLifeCheck(dto.now_time.ToText());
                SaveData::SetOnlinePlayNg(dto.ng);
            }
            if (reply && reply->leagueDateDto) LeagueManager::SetLeagueMaster(*reply->leagueDateDto);
            if (*end) (*end)();
            Loading(false, OnlineDataLoadingSeconds);
        },
        [end] {
            if (LifeManager* life = LifeManager::Instance()) {
                life->lastServerCheckSuccess = false;
                life->AwakeLifeCheck(platform::DateTime{}.ToText());
            }
            if (*end) (*end)();
            Loading(false, OnlineDataLoadingSeconds);
        });
}
