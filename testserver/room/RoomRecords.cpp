/*
 * Writes the room records as MessagePack arrays. Values carry no names, so the order of the pack
 * calls is the format, and the count given to pack_array must equal the elements that follow; a
 * new field changes both, and the reader must follow. The functions nest: those that carry members
 * write their own array and leave each member to PackMember, which leaves the game status to
 * PackStatus.
 */
#include "RoomRecords.h"

namespace testserver::room {

namespace {

void PackStatus(Packer& p, const GameStatusRecord& s) {
    p.pack_array(5);
    p.pack(s.isMyTurn);
    p.pack_float(s.onePlayLifeTime);
    p.pack_float(s.reserveLifeTime);
    p.pack(static_cast<int>(s.connectType));
    p.pack(s.playData);
}

}  // namespace

void PackMember(Packer& p, const MemberRecord& m) {
    // The nested game status counts as one of the 17 elements, though it is an array of 5 itself.
    p.pack_array(17);
    p.pack(m.roomId);
    p.pack(m.rate);
    p.pack(m.grade);
    p.pack(m.playerId);
    p.pack(m.name);
    PackStatus(p, m.gameStatus);
    p.pack(m.icon);
    p.pack(m.countAll);
    p.pack(m.countWin);
    p.pack(m.winConsecutive);
    p.pack(m.tactics);
    p.pack(m.selectRacket);
    p.pack(m.platform);
    p.pack(m.language);
    p.pack(m.debug);
    p.pack(m.netType);
    p.pack_float(m.lagSec);
}

void PackMembers(Packer& p, const std::vector<MemberRecord>& members) {
    p.pack_array(static_cast<std::uint32_t>(members.size()));
    for (const auto& m : members) PackMember(p, m);
}

void PackMemberResult(Packer& p, const MemberRecord& member) {
    // The outer array of one holds the member's own array, so the member is element 0 and not the
    // message itself.
    p.pack_array(1);
    PackMember(p, member);
}

void PackKyokuInit(Packer& p, const KyokuInitRecord& k) {
    p.pack_array(9);
    p.pack(k.reproductionKyokuData);
    p.pack(static_cast<int>(k.state));
    p.pack_float(k.defaultUserHaveTime);
    p.pack_float(k.onePlayTime);
    p.pack_float(k.onePlayUseHaveTime);
    PackMembers(p, k.members);
    p.pack(k.friendKey);
    p.pack(k.rule);
    p.pack(k.mstRoomId);
}

void PackActResponse(Packer& p, const std::vector<MemberRecord>& members, const std::optional<std::vector<std::string>>& commands) {
    p.pack_array(2);
    PackMembers(p, members);
    // Absent commands become nil, while a present but empty list becomes an array of 0. The second
    // element is written either way, as the count of 2 demands.
    if (!commands) {
        p.pack_nil();
        return;
    }
    p.pack_array(static_cast<std::uint32_t>(commands->size()));
    for (const auto& c : *commands) p.pack(c);
}

void PackJoinResponse(Packer& p, const std::vector<MemberRecord>& members) {
    p.pack_array(1);
    PackMembers(p, members);
}

void PackResultResponse(Packer& p, const std::string& result, float nextKyokuWaitTime, bool shukyoku) {
    p.pack_array(3);
    p.pack(result);
    p.pack_float(nextKyokuWaitTime);
    p.pack(shukyoku);
}

void PackConnectionResult(Packer& p, const std::string& result) {
    p.pack_array(1);
    p.pack(result);
}

}  // namespace testserver::room
