#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HubFrame.h"

namespace testserver::room {

// Connection states and states of play as numbered on the wire.
enum class ConnectType : int { Connect = 0, Ready = 1, Disconnect = 2, Comeback = 3, NoResponse = 4 };
enum class KyokuState : int { Ready = 0, Playing = 1, NextKyokuWait = 2, Shukyoku = 3 };

// The five carried fields of a member's game status.
struct GameStatusRecord {
    bool isMyTurn = false;
    float onePlayLifeTime = 3.0f;
    float reserveLifeTime = 13.0f;
    ConnectType connectType = ConnectType::Connect;
    std::string playData;  // rate_grade_played_won_consecutive
};

// A room member as carried on the wire (17 keys).
struct MemberRecord {
    std::string roomId;
    int rate = 0;
    int grade = 0;
    int playerId = 0;  // 1 acts first, 2 second, 0 unseated
    std::string name;
    GameStatusRecord gameStatus;
    std::string icon;
    int countAll = 0;
    int countWin = 0;
    int winConsecutive = 0;
    int tactics = 0;
    std::string selectRacket;
    int platform = 0;
    std::string language;
    int debug = 0;
    int netType = 0;
    float lagSec = 0.0f;
};

struct KyokuInitRecord {
    std::string reproductionKyokuData;
    KyokuState state = KyokuState::Ready;
    float defaultUserHaveTime = 13.0f;
    float onePlayTime = 3.0f;
    float onePlayUseHaveTime = 13.0f;
    std::vector<MemberRecord> members;
    std::string friendKey;
    std::string rule;
    int mstRoomId = 1;
};

void PackMember(Packer& p, const MemberRecord& member);
void PackMembers(Packer& p, const std::vector<MemberRecord>& members);
// JoinResult and ComebackResult: [member]
void PackMemberResult(Packer& p, const MemberRecord& member);
void PackKyokuInit(Packer& p, const KyokuInitRecord& init);
// ActResponse: [members, command list or nil]
void PackActResponse(Packer& p, const std::vector<MemberRecord>& members, const std::optional<std::vector<std::string>>& commands);
// JoinResponse: [members]
void PackJoinResponse(Packer& p, const std::vector<MemberRecord>& members);
// ResultResponse: [result, next wait seconds, play over]
void PackResultResponse(Packer& p, const std::string& result, float nextKyokuWaitTime, bool shukyoku);
// ConnectionResult: [result]
void PackConnectionResult(Packer& p, const std::string& result);

}  // namespace testserver::room
