#pragma once

#include <string>
#include <utility>

// One racket the player can own: rarity, the four stats at level 1, what each level above 1
// adds to them, the skill it carries and its name in each language.
struct RacketMst {
    RacketMst(int id, int rarity, float power, float speed, float stamina, float control, float risePower,
              float riseSpeed, float riseStamina, float riseControl, int skillId, std::string nameJp,
              std::string nameEn, std::string nameCn)
        : id(id), rarity(rarity), power(power), speed(speed), stamina(stamina), control(control),
          risePower(risePower), riseSpeed(riseSpeed), riseStamina(riseStamina), riseControl(riseControl),
          skillId(skillId), nameJp(std::move(nameJp)), nameEn(std::move(nameEn)), nameCn(std::move(nameCn)) {}

    int id;
    int rarity;  // 0, 1 or 2; 2 is the rarest
    float power;
    float speed;
    float stamina;
    float control;
    float risePower;
    float riseSpeed;
    float riseStamina;
    float riseControl;
    int skillId;
    std::string nameJp;
    std::string nameEn;
    std::string nameCn;
};
