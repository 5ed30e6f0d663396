#pragma once

// A racket's four base stats at a level, from its row of the racket table: level 1 (or any
// level below 2) gives the row's values, each level above adds the row's rise once; stamina is
// on the match's scale, half the row's value plus 50. Rows are found by id (an unknown id
// gives the first row) or by row index (clamped into the table).
class RacketInfomation {
public:
    RacketInfomation() = delete;

    struct Status {
        float power = 0.0f;
        float speed = 0.0f;
        float stamina = 0.0f;
        float control = 0.0f;
    };

    static float GetIdPower(int racketId, int level);
    static float GetIdSpeed(int racketId, int level);
    static float GetIdStamina(int racketId, int level);
    static float GetIdControl(int racketId, int level);
    static float GetNumerPower(int racketNumber, int level);
    static float GetNumerSpeed(int racketNumber, int level);
    static float GetNumerStamina(int racketNumber, int level);
    static float GetNumerControl(int racketNumber, int level);

    static void GetIdRacketStatus(int racketId, int level, float& power, float& speed, float& stamina,
                                  float& control);
    static void GetNumberRacketStatus(int racketNumber, int level, float& power, float& speed, float& stamina,
                                      float& control);

    static Status NumberStatus(int racketNumber, int level);
};
