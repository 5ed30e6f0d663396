#pragma once

#include <string>
#include <utility>
#include <vector>

// One gacha: the rackets a draw can give, the diamond price of one draw, its name and guide.
struct GachaMst {
    GachaMst(int id, std::vector<int> racketIds, int useDiamond, std::string gachaNameJp, std::string gachaNameEn,
             std::string gachaGuideJp, std::string gachaGuideEn, std::string gachaNameCn, std::string gachaGuideCn)
        : id(id), racketIds(std::move(racketIds)), useDiamond(useDiamond), gachaNameJp(std::move(gachaNameJp)),
          gachaNameEn(std::move(gachaNameEn)), gachaGuideJp(std::move(gachaGuideJp)),
          gachaGuideEn(std::move(gachaGuideEn)), gachaNameCn(std::move(gachaNameCn)),
          gachaGuideCn(std::move(gachaGuideCn)) {}

    int id;
    std::vector<int> racketIds;
    int useDiamond;
    std::string gachaNameJp;
    std::string gachaNameEn;
    std::string gachaGuideJp;
    std::string gachaGuideEn;
    std::string gachaNameCn;
    std::string gachaGuideCn;
};
