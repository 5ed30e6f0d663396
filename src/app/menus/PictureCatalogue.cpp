#include "app/menus/PictureCatalogue.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "platform/GameObject.h"

namespace PictureCatalogue {
namespace {

// "<prefix>_07" for the racket of row 6: pictures are numbered from 1 in table order.
std::vector<std::string> Numbered(const char* prefix) {
    std::vector<std::string> names;
    const std::size_t count = MstData::RacketMsts().size();
    for (std::size_t i = 0; i < count; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "%s_%02zu", prefix, i + 1);
        names.emplace_back(name);
    }
    return names;
}

// "<prefix>_03" for number 3: the player, grade and league icons are numbered from 0.
std::vector<std::string> FromZero(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
        names.emplace_back(name);
    }
    return names;
}

// How many player icons the picker offers (a grid of four by four).
constexpr int UserIconCount = 16;
// One icon per grade and per built-in league.
constexpr int GradeIconCount = 15;
constexpr int LeagueIconCount = 5;

}  // namespace

ModelInfomation* Create() {
    platform::GameObject* object = platform::GameObject::Create("ModelInfomation");
    auto* catalogue = object->AddComponent<ModelInfomation>();
    catalogue->SetRacketImages(Numbered("Racket"));
    catalogue->SetRacketIcons(Numbered("RacketIcon"));
    catalogue->SetRacketTextures(Numbered("RacketTexture"));
    catalogue->SetUserIcons(FromZero("UserIcon", UserIconCount));
    catalogue->SetGradeIcons(FromZero("GradeIcon", GradeIconCount));
    catalogue->SetLeagueIcons(FromZero("LeagueIcon", LeagueIconCount));
    catalogue->SetFriendLeagueIcon("FriendLeagueIcon");
    return catalogue;
}

}  // namespace PictureCatalogue
