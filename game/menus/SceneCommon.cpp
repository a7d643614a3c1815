/*
 * Builds the pieces that scenes have in common. Persistent prepares the team registry, the
 * renderer's quality settings and the menu sprites, while the other functions each create objects
 * in the current scene. LoadingScreen is itself built on RootCanvas.
 */
#include "game/menus/SceneCommon.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Teams.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/Loading.h"
#include "game/menus/MenuWidgets.h"

using namespace engine;

namespace scene_common {

void Persistent() {
    // The check on the shared instance keeps a later scene from adding a second registry beside
    // the first.
    if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
    GraphicsQuality::ApplyTo(Engine::Get().System<RenderSystem>());
    menu::RegisterSprites();
}

void UiCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClear::SolidColor;
    c->backgroundColor = {0.03f, 0.05f, 0.12f, 1};
}

Canvas* RootCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = GameObject::Create(name);
    RectTransform::Of(*g);
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

Loading* LoadingScreen() {
    // The order of 100 puts it above canvases such as PracticeCanvas, which uses 20.
    Canvas* canvas = RootCanvas("LoadingCanvas", 100);
    GameObject* panel = menu::Panel(canvas->gameObject(), "LoadingPanel", {0.02f, 0.04f, 0.1f, 1}, false);
    menu::TitleLogo(panel, "LoadingTitle", {0.5f, 0.5f}, {0, 160}, {1200, 160}, 110);
    Image* bar = menu::Bar(panel, "LoadingBar", {0.5f, 0.5f}, {0, -60}, {1100, 40}, menu::kAccent);
    bar->SetFillAmount(0);
    Text* text = menu::Label(panel, "LoadingText", "Loading: 0.0%", {0.5f, 0.5f}, {0, -140}, {1100, 70}, 44);
    // The component sits on the canvas object and not on the panel, so hiding the panel doesn't
    // deactivate the component that drives it.
    auto* loading = canvas->gameObject()->AddComponent<Loading>();
    loading->LoadingPanel = panel;
    loading->sliderBar = bar;
    loading->loadingText = text;
    return loading;
}

} // namespace scene_common
