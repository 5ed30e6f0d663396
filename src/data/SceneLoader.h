#pragma once

#include <string>
#include <string_view>

#include "data/ISceneLoadEvent.h"

class SceneLoaderThread;

// The entry to scene changes. One change runs at a time: a change asked for while another
// runs is held (the latest request wins) and starts behind a fresh fade cover when the running
// one ends; an asynchronous change asked for meanwhile is dropped. Without a cover every
// operation is a plain single-mode load.
class SceneLoader {
public:
    SceneLoader() = delete;

    // The first scene of the run: its cover starts fully shown. Takes over a running change.
    static void FirstScene(int buildIndex, ISceneLoadEvent* effect);
    static void FirstScene(std::string_view sceneName, ISceneLoadEvent* effect);
    static void ChangeScene(int buildIndex, ISceneLoadEvent* effect);
    static void ChangeScene(std::string_view sceneName, ISceneLoadEvent* effect);
    static void ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect);
    static void ChangeSceneAsync(std::string_view sceneName, ISceneLoadEvent* effect);

    // A change is running.
    static bool IsActive();
    // The runner, made on first use on a new object "SceneLoaderThread" kept across loads
    // (off while idle); null without a running host.
    static ::SceneLoaderThread* SceneLoaderThread();
};
