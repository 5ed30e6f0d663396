/*
 * Keeps labels in the font that suits the current language. The scene-loaded listener set in Awake
 * and direct calls to ForceChangeAllFont both start a coroutine on the instance in Incetance; at
 * the end of the frame it collects the labels below the host's root objects and hands each to
 * ChinieseSet. That method alone decides whether a label changes, and it reads
 * Language::NowLanguage at that moment, so the language must be settled before the walk.
 */
#include "data/FontManager.h"

#include <functional>
#include <vector>

#include "data/Language.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/StaticState.h"

platform::Handle<FontManager> FontManager::Incetance;

namespace {

const bool g_registered = platform::StaticState::Register([] { FontManager::ResetStatics(); });

void ForEachObject(platform::GameObject& object, const std::function<void(platform::GameObject&)>& visit) {
    visit(object);
    platform::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) ForEachObject(transform.GetChild(i)->GetGameObject(), visit);
}

}  // namespace

void FontManager::Awake() {
    Incetance = this;
    // The host's built-in font is always there, so taking it cannot fail.
    if (defaultFont.empty()) defaultFont = BuiltinFontName;
    sceneLoadedListener = platform::SceneManager::AddSceneLoadedListener(
        [self = platform::Handle<FontManager>(this)](const platform::SceneInfo&) {
            // Each manager alive has its own listener, but only the one in Incetance acts, so one
            // scene load starts one walk.
            if (self && Incetance.Get() == self.Get()) ForceChangeAllFont();
        });
}

void FontManager::OnDestroy() { platform::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener); }

void FontManager::ChinieseSet(platform::ui::Label* label) {
    FontManager* manager = Incetance.Get();
    if (!manager || !label || !label->IsAlive()) return;
    const std::string& font = label->Font();
    // With "Arial.ttf" as defaultFont and "A" as customFont, a label in "B" leaves here unchanged;
    // one in "A" goes on and gets "Arial.ttf" in Chinese, and returns to "A" in another language.
    if (font != manager->defaultFont && font != manager->customFont) return;
    const std::string& wanted =
        Language::NowLanguage == Language::LANGUAGE::Chinese ? manager->defaultFont : manager->customFont;
    if (font != wanted) label->SetFont(wanted);
}

void FontManager::ForceChangeAllFont() {
    FontManager* manager = Incetance.Get();
    if (!manager || !manager->IsActiveAndEnabled()) return;
    manager->StartCoroutine(manager->ChangeAllFontAtEndOfFrame());
}

platform::Coroutine FontManager::ChangeAllFontAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame{};
    ApplyToAllLabels();
}

void FontManager::ApplyToAllLabels() const {
    std::vector<platform::ui::Label*> labels;
    // Copy the roots: a label's font change cannot add objects, but keep the walk independent of it.
    std::vector<platform::GameObject*> roots = GetGameObject().GetHost().Roots();
    for (platform::GameObject* root : roots) {
        if (!root->IsAlive()) continue;
        ForEachObject(*root, [&labels](platform::GameObject& object) { object.GetComponents(labels); });
    }
    for (platform::ui::Label* label : labels) ChinieseSet(label);
}

platform::Coroutine FontManager::ChineseTextRefresh(platform::Handle<platform::ui::Label> label) {
    co_await platform::WaitForEndOfFrame{};
    // The label may be destroyed during either wait, so its handle is tested again after each one.
    if (!label) co_return;
    std::string kept = label->Text();
    label->SetText("\u3000");
    co_await platform::WaitForEndOfFrame{};
    if (label) label->SetText(std::move(kept));
}

void FontManager::ResetStatics() { Incetance.Reset(); }
