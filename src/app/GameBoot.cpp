/*
 * Runs the registrations the game needs in one fixed sequence: serializer first, then the dialog
 * and effect templates, then the scenes.
 */
#include "app/GameBoot.h"

#include "app/GameScenes.h"
#include "app/TitleServerDialogs.h"
#include "data/DialogOpenClose.h"
#include "data/SceneChangeEffectTemplates.h"
#include "server/MessagePackInitialize.h"
#include "services/AppsFlyerManager.h"
#include "services/ErrorCodeDialog.h"
#include "services/support/ReportPanel.h"

void GameBoot::AtLoad() {
    MessagePackInitialize::Initialize();
    SceneChangeEffect::RegisterCoverTemplates();
    DialogOpenClose::RegisterAnimations();
    ErrorCodeDialog::RegisterTemplate();
    ReportPanel::RegisterTemplate();
    TitleServerDialogs::RegisterTemplates();
    // Hands over scene builders, which run later, when a scene is wanted.
    GameScenes::RegisterAll();
    QM::AppsFlyerManager::RegisterLoadHook();
}
