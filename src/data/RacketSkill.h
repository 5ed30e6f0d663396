#pragma once

// The effect kinds of racket skills, kept as their integer values in stored and sent data.
enum class RacketSkill : int {
    None = 0,
    PowerUp = 1,
    SpeedUp = 2,
    StaminaUp = 3,
    ControlUp = 4,
    NetNon = 5,
    StaminaLow = 6,
    StaminaMin = 7,
    StaminaRecovery = 8,
    SmashFeint = 9,
    DropFeint = 10,
    LobFeint = 11,
    ServeFeint = 12,
    SecondCountFeint = 13,
    ThirdCountFeint = 14,
    OutPrediction = 15,
    LobRecoveryUp = 16,
    SmashDownLower = 17,
    ServeNotFault = 18,
};
