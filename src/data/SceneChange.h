#pragma once

#include <string_view>

#include "data/ISceneLoadEvent.h"
#include "data/SceneName.h"

// Moves to another scene behind a cover, by build index, by scene name or (FadeInOut) by
// SceneName. The cover is made before the loader is asked, so a request that is held or
// dropped has made one too; it stays switched off in its scene. A cover whose template is
// missing is null, and the change becomes a plain load.
class SceneChange {
public:
    SceneChange() = delete;

    // The first scene: the fade cover starts fully shown and clears over the new scene.
    static void FadeIn(int buildIndex);
    static void FadeIn(std::string_view sceneName);
    // The same as FadeIn: the first scene loads at once.
    static void FadeInAsync(int buildIndex);
    static void FadeInAsync(std::string_view sceneName);
    static void FadeInOut(int buildIndex);
    static void FadeInOut(std::string_view sceneName);
    static void FadeInOut(SceneName sceneName);
    static void FadeInOutAsync(int buildIndex);
    static void FadeInOutAsync(std::string_view sceneName);
    static void FadeCanvasGroup(int buildIndex);
    static void FadeCanvasGroup(std::string_view sceneName);
    static void FadeCanvasGroupAsync(int buildIndex);
    static void FadeCanvasGroupAsync(std::string_view sceneName);

    // A switched-off copy of the cover template in the current scene, or null (logged) when
    // the template is missing or carries no cover.
    static ISceneLoadEvent* CreateSceneChangeFadeInOut();
    static ISceneLoadEvent* CreateSceneChangeFadeCanvasGroup();
};
