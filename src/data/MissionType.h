#pragma once

// The kinds of battle-board mission, kept as their integer values.
enum class MissionType : int {
    Normal = 0,
    TimeLimit = 1,
    Handicap = 2,
    StaminaDown = 3,
    SkillSealed = 4,
    CpuWeakening = 5,
    CpuSkillSealed = 6,
};
