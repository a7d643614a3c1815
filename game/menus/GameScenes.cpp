/*
 * Ties build indices to scene names and to the functions that construct the scenes, which are
 * passed here uncalled.
 */
#include "game/menus/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PracticeScene.h"
#include "game/menus/SplashScene.h"

void GameScenes::Register() {
    engine::SceneManager::Register(0, {"Splash", SplashScene::Build, 2});
    engine::SceneManager::Register(1, {"MainMenu", MenuScene::Build, 4});
    engine::SceneManager::Register(3, {"Practice", PracticeScene::Build, 4});
}
