#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/lobby/OnlineInfoJson.h"
#include "platform/Component.h"

// The online manager, as far as the match and the room connection read it. Pairing and the
// task check of received commands are not part of this build; a scene that plays online adds
// the manager to an object, which makes it Instance() while it lives.
class OnlineManager : public platform::Component {
public:
    enum class ConnectType { None = 0, WaitMatching = 1, Matching = 2 };

    // True while the player is in online play; the online lobby sets it before the match loads.
    static inline bool OnlineFlg = false;
    // Cleared when an online match scene starts and set when each serve is ready.
    static inline bool IsInitializeEnd = false;
    // Cleared when a serve starts being prepared and set when it is ready (online only).
    static inline bool IsServeSetEnd = false;
    // The last online info reply of the check before pairing, with the room server numbers.
    static inline std::shared_ptr<Redezoriv::OnlineInfoJson> OnlineInfoJson;
    // Points per game and games per match joined by "_".
    static inline std::string Rule;
    static inline bool FriendMode = false;
    static inline std::string FriendPassword;
    // Empty ready replies in a row; the room connection resets the room id after the fifth.
    static inline int BugReceiveRoomIdResetCount = 0;
    static constexpr int BugReceiveRoomIdResetCountLimit = 5;
    // Error-code posts waiting for the next frame, run in order on the main thread.
    static inline std::function<void()> ErrorCodeSendAction;
    // The lag probe before joining; nothing switches it on.
    static inline bool IsCheckBeforeMatchingLag = false;
    static inline int CheckBeforeMatchingCount = 6;

    // The single instance of online play; null in offline scenes, so readers test it first.
    static OnlineManager* Instance() { return instance_; }

    // This device's player serves first in the online match.
    bool isSente = true;
    ConnectType connectType = ConnectType::None;
    // The room's final result has arrived.
    bool IsRoomEnd = false;

    // Waiting alone in the room while the CPU plays in the opponent's place; being paired.
    static bool IsWaiting();
    static bool IsMatching();
    // The match coordinator exists and has the match's result.
    static bool IsGameEnd();
    // Resuming an interrupted match: the info names its server, or names the last room's
    // server while a room id is stored.
    static bool Restore();
    // The friend-match key, or "0" outside friend matches.
    static std::string MatchingType();

    // Seconds between the last two good check-alive answers, kept by the room connection.
    double UpdateRestTime() const;
    // The check-alive time-out counts afresh from now.
    void ResetTimeOut();
    // Queues showing or hiding the loading cover (the lobby's cover shows it).
    void LoadingSet(bool isOpen);
    std::optional<bool> PendingLoading() const { return loadingAction_; }
    // Logs "強制タイトル" and changes to the title with a fade.
    void ForceTitle();
    // Closes the room for good: the stored room id goes, reconnection stops, the connection
    // shuts, then the online state is reset.
    void Disconnect();
    void ResetConnection();
    // Online play is in its beta period: the server's stored switch is 1.
    static bool IsBeta();

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Coroutine DisconnectRoutine();

    static inline OnlineManager* instance_ = nullptr;
    std::optional<bool> loadingAction_;
};
