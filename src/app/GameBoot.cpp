#include "app/GameBoot.h"

#include "app/GameScenes.h"
#include "app/TitleServerDialogs.h"
#include "data/DialogOpenClose.h"
#include "data/SceneChangeEffectTemplates.h"
#include "server/MessagePackInitialize.h"

void GameBoot::AtLoad() {
    MessagePackInitialize::Initialize();
    SceneChangeEffect::RegisterCoverTemplates();
    DialogOpenClose::RegisterAnimations();
    TitleServerDialogs::RegisterTemplates();
    GameScenes::RegisterAll();
}
