/*
 * Chooses the consent explanation by system language and lets the consent step pass.
 * LanguageContent::SetUp gets the texts from For and writes them to whichever labels exist. Check
 * calls the caller's finish before it returns, while CallbackFunction runs the separately stored
 * finishAction.
 */
#include "services/ATTManager.h"

#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/ui/Label.h"

// The language name must match exactly. The pointers returned refer to string literals, so they
// stay valid for the whole run and nobody has to free them.
ATTManager::LanguageContent::Texts ATTManager::LanguageContent::For(std::string_view language) {
    if (language == "Chinese" || language == "ChineseSimplified") {
        return {"为了您舒适的游戏体验",
                "请允许我们追踪您的移动，以提供最适合您的广告。\n我们致力于在不侵犯任何隐私情报的状况下提升您的游戏体验。\n即使不允许此机能，游戏内容也不会有任何影响。",
                "继续"};
    }
    if (language == "Japanese") {
        return {"快適なゲームプレイのために",
                "トラッキング（追跡）を許可すると、\nあなたに最適化された広告を提供します。\n\n個人を特定できるような情報は取得されず、\nあなたのゲーム体験向上のために役立てられます。\n許可しなくても、ゲームプレイに\n支障はありません。",
                "次へ"};
    }
    if (language == "ChineseTraditional") {
        return {"為了您舒適的遊戲體驗",
                "請允許我們追蹤您的行動，以提供最適合您的廣告。\n我們致力於在不侵犯任何隱私情報的情況下提升您的遊戲體驗。\n即使不允許此機能，遊戲內容也不會有任何影響。",
                "繼續"};
    }
    // English answers for every name not matched above, so the three texts are never null.
    return {"Help us keep ads relevant to you",
            "We would like to provide you with personalized ads for your best gaming experience.\n\nInteraction with other application will be tracked for our self-improvement and ad customization.\nThis app will not be effected in any way whether the function is allowed or not.",
            "Continue"};
}

void ATTManager::LanguageContent::SetUp() {
    const Texts texts = For(platform::Services::Device().systemLanguage);
    if (auto* label = title.Get()) label->SetText(texts.title);
    if (auto* label = message.Get()) label->SetText(texts.message);
    if (auto* label = button.Get()) label->SetText(texts.button);
}

void ATTManager::Check(const std::function<void()>& finish) {
    // Switched off before finish runs, since finish may leave the scene.
    if (auto* prompt = iOSManager.Get()) prompt->SetActive(false);
    if (finish) finish();
}

// Does nothing while finishAction is empty. The action is not cleared, so a second answer would
// run it again.
void ATTManager::CallbackFunction(int status) {
    (void)status;
    if (finishAction) finishAction();
}
