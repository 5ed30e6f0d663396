#include "data/MstTables.h"

#include <string>

namespace {

BoardMissionMst Mission(int id, int clearCount, MissionType type, std::string jp, std::string en, std::string cn) {
    return BoardMissionMst(id, clearCount, static_cast<int>(type), std::move(jp), std::move(en), std::move(cn));
}

}  // namespace

// Mission 1 has no condition; then come ten time limits, twenty handicaps, nine stamina cuts,
// the sealed skill and ten CPU weakenings, each family with its parameter in the text. The
// Japanese texts write the percent sign full-width.
std::vector<BoardMissionMst> mst_tables::BuildBoardMissionMsts() {
    std::vector<BoardMissionMst> rows;
    rows.reserve(51);
    rows.push_back(Mission(1, 0, MissionType::Normal, "条件なし", "Unconditional", "无条件"));
    for (int id = 2; id <= 11; ++id) {
        const std::string n = std::to_string(30 * (id - 1));
        rows.push_back(Mission(id, 30 * (id - 1), MissionType::TimeLimit, n + "秒で試合終了。",
                               "The game ended in " + n + " seconds.", n + "秒结束比赛。"));
    }
    for (int id = 12; id <= 31; ++id) {
        const std::string n = std::to_string(id - 11);
        rows.push_back(Mission(id, id - 11, MissionType::Handicap, n + "点追い上げる状態でスタート。",
                               "Start with " + n + " points up", "以超过" + n + "分的状态出发。"));
    }
    // The one-point handicap has its own wording.
    rows[11].missionTextEn = "Start with 1 point up";
    rows[11].missionTextCn = "在超过1分的状态下开始。";
    for (int id = 32; id <= 40; ++id) {
        const std::string n = std::to_string(10 * (id - 31));
        rows.push_back(Mission(id, 10 * (id - 31), MissionType::StaminaDown, n + "％スタミナ低下状態でスタート。",
                               "Start with " + n + "% less stamina", "在体力下降" + n + "%的状态下开始。"));
    }
    rows.push_back(Mission(41, 0, MissionType::SkillSealed, "スキルが試合中封印される",
                           "Skills are sealed during the match", "技能在比赛中被封印了。"));
    for (int id = 42; id <= 51; ++id) {
        const std::string n = std::to_string(5 * (id - 41));
        rows.push_back(Mission(id, 5 * (id - 41), MissionType::CpuWeakening, "CPUのステータスが" + n + "％低下。",
                               "CPU status reduced by " + n + "%", "CPU的状态降低了" + n + "%。"));
    }
    return rows;
}
