/*
 * Builds the splash scene in code: persistent objects and services first, then the camera, the
 * canvas with its two labels, and last the Splash component that times the move to the menu.
 */
#include "game/menus/SplashScene.h"

#include "game/menus/Splash.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/SceneCommon.h"

using namespace engine;

void SplashScene::Build() {
    scene_common::Persistent();
    ModeHooks::Current().EnsureServices();
    scene_common::UiCamera();
    Canvas* canvas = scene_common::RootCanvas("SplashCanvas");
    GameObject* bg = menu::Panel(canvas->gameObject(), "SplashBackground", menu::kPanel, true);
    menu::Label(bg, "SplashTitle", "Korvalen", {0.5f, 0.5f}, {0, 60}, {1400, 220}, 160, TextAnchor::MiddleCenter,
                menu::kAccent);
    menu::Label(bg, "SplashLine", "Limited-overs cricket", {0.5f, 0.5f}, {0, -110}, {1400, 90}, 56);
    auto* splash = canvas->gameObject()->AddComponent<Splash>();
    // Without this, Splash only logs an error after its wait.
    splash->_loading = scene_common::LoadingScreen();
}
