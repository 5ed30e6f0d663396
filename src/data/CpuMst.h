#pragma once

#include <string>
#include <utility>

// One CPU opponent of the offline modes, from the weakest (id 1) to the strongest (id 100).
struct CpuMst {
    CpuMst(int id, int level, int racketId, int skillLevel, float power, float speed, float stamina, float control,
           float moveSpeed, std::string nameJp, std::string nameEn, float notMissPercent, std::string nameCn,
           int rankingPoint)
        : id(id), level(level), racketId(racketId), skillLevel(skillLevel), power(power), speed(speed),
          stamina(stamina), control(control), moveSpeed(moveSpeed), nameJp(std::move(nameJp)),
          nameEn(std::move(nameEn)), notMissPercent(notMissPercent), nameCn(std::move(nameCn)),
          rankingPoint(rankingPoint) {}

    int id;
    int level;  // play grade 1 to 7
    int racketId;
    int skillLevel;
    float power;
    float speed;
    float stamina;
    float control;
    float moveSpeed;
    std::string nameJp;
    std::string nameEn;
    float notMissPercent;
    std::string nameCn;
    int rankingPoint;  // ranking points per point the player scores in a won free battle
};
