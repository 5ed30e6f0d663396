/*
 * Keeps one picture catalogue and answers name lookups from it. The first catalogue enabled
 * becomes the shared instance and outlives its scene, and another one enabled while it exists
 * destroys its own object. Racket lookups turn the id into a table row through MstData, while the
 * player, grade and league lookups use their number directly as the index.
 */
#include "data/ModelInfomation.h"

#include "data/MstData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/StaticState.h"

namespace {

platform::Handle<ModelInfomation> g_instance;

// The callback empties the handle, so after a reset the next catalogue enabled takes the place.
const bool g_instanceReset = platform::StaticState::Register([] { g_instance.Reset(); });

// The entry at index, the first entry when index is outside the list, nothing when it is empty.
std::string EntryOrFirst(const std::vector<std::string>& list, int index) {
    // This test must come first, because the fallback to index 0 needs an entry to read.
    if (list.empty()) return {};
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

ModelInfomation* ModelInfomation::Instance() { return g_instance.Get(); }

void ModelInfomation::OnEnable() {
    ModelInfomation* current = g_instance.Get();
    // The catalogue switched off and on again is still the one in use.
    if (current == this) return;
    if (current) {
        platform::Object::Destroy(&GetGameObject());
        return;
    }
    platform::Object::DontDestroyOnLoad(&GetGameObject());
    g_instance = this;
}

std::string ModelInfomation::GetRacketSprite(int racketId) const {
    // An unknown id becomes row 0 in MstData, so it gets the first racket's picture.
    return EntryOrFirst(racketImages, MstData::RacketMstNumberFromId(racketId));
}

std::string ModelInfomation::GetRacketIcon(int racketId) const {
    return EntryOrFirst(racketIcons, MstData::RacketMstNumberFromId(racketId));
}

std::string ModelInfomation::GetUserIcon(int iconNumber) const { return EntryOrFirst(userIcons, iconNumber); }

std::string ModelInfomation::GetGradeIcon(int gradeNumber) const { return EntryOrFirst(gradeIcons, gradeNumber); }

std::string ModelInfomation::GetLeagueIcon(int leagueNumber) const { return EntryOrFirst(leagueIcons, leagueNumber); }

void ModelInfomation::RacketTextureSet(platform::Transform* model, int racketId) const {
    // A missing or childless model returns before the texture check, so it logs no error.
    if (!model || model->ChildCount() == 0) return;
    if (racketTextures.empty()) {
        platform::Log::Error("ModelInfomation: no racket textures are set; '" + model->GetGameObject().Name() +
                             "' keeps its own");
        return;
    }
    const std::string texture = EntryOrFirst(racketTextures, MstData::RacketMstNumberFromId(racketId));
    for (int i = 0; i < model->ChildCount(); ++i) {
        auto* renderer = model->GetChild(i)->GetGameObject().GetComponent<platform::Renderer>();
        if (!renderer) continue;
        // An existing material is changed in place and keeps its other settings; a new one is made
        // only when the renderer has none.
        if (platform::Material* material = renderer->GetMaterial()) {
            material->mainTexture = texture;
        } else {
            renderer->SetMaterial(platform::Material{platform::Color::White(), texture});
        }
    }
}
