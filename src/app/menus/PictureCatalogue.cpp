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

}  // namespace

ModelInfomation* Create() {
    platform::GameObject* object = platform::GameObject::Create("ModelInfomation");
    auto* catalogue = object->AddComponent<ModelInfomation>();
    catalogue->SetRacketImages(Numbered("Racket"));
    catalogue->SetRacketIcons(Numbered("RacketIcon"));
    catalogue->SetRacketTextures(Numbered("RacketTexture"));
    return catalogue;
}

}  // namespace PictureCatalogue
