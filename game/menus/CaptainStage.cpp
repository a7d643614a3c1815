#include "game/menus/CaptainStage.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "game/menus/MenuBackdrop.h"

using namespace engine;

void CaptainStage::ClearBackground(GameObject& g) {
    Image* image = g.GetComponent<Image>();
    if (!image) return;
    cleared_.push_back({image, image->color});
    image->color.a = 0;  // it still catches presses, so nothing under the panel is reached
    // A full page's stadium picture goes with its background, or it would hide the figures.
    for (Transform* child : g.transform().children())
        if (child->gameObject()->name == MenuBackdrop::kObject)
            if (Image* picture = child->gameObject()->GetComponent<Image>()) {
                cleared_.push_back({picture, picture->color});
                picture->color.a = 0;
            }
}

void CaptainStage::OnEnable() {
    if (GameObject* s = stage.Get()) s->SetActive(true);
    faded_.clear();
    cleared_.clear();
    ClearBackground(*gameObject());
    for (Transform* node = &transform(); Transform* parent = node->parent(); node = parent) {
        if (parent->gameObject()->GetComponent<Canvas>()) break;
        ClearBackground(*parent->gameObject());
    }
    FadeWhatIsUnder();
    StandUnderSpots();
}

// Also every frame: a panel under this one may be shown after it (the tournament shows its
// results box, then the play-offs it stands on), and the screen may have changed its size.
void CaptainStage::LateUpdate() {
    FadeWhatIsUnder();
    StandUnderSpots();
}

void CaptainStage::StandUnderSpots() {
    const Vec2 screen = UiGeometry::ScreenSize();
    if (screen.y <= 0 || unitsPerMetre <= 0) return;
    for (const Follower& f : followers) {
        GameObject* figure = f.figure.Get();
        GameObject* spot = f.spot.Get();
        if (!figure || !spot) continue;
        // The camera's picture scales with the screen's height: across, a metre is the same
        // number of units of a 1080-high screen whatever the width.
        const float units = (RectTransform::Of(*spot).ScreenRect().center().x - screen.x * 0.5f) * 1080.0f / screen.y;
        Vec3 at = figure->transform().localPosition();
        at.x = units / unitsPerMetre;
        figure->transform().SetLocalPosition(at);
    }
}

void CaptainStage::FadeWhatIsUnder() {
    for (Transform* node = &transform(); Transform* parent = node->parent(); node = parent) {
        for (Transform* child : parent->children()) {
            if (child == node) break;  // what comes after is drawn over this panel anyway
            GameObject& g = *child->gameObject();
            if (!g.activeSelf()) continue;  // a hidden panel keeps its looks for when it is shown
            CanvasGroup* group = g.GetComponent<CanvasGroup>();
            if (!group) group = g.AddComponent<CanvasGroup>();  // alpha 1 when put back: no change
            bool known = false;
            for (const Faded& f : faded_) known = known || f.group.Get() == group;
            if (known) continue;
            faded_.push_back({group, group->alpha});
            group->alpha = 0;
        }
        if (parent->gameObject()->GetComponent<Canvas>()) break;
    }
}

void CaptainStage::OnDisable() {
    if (GameObject* s = stage.Get()) s->SetActive(false);
    for (const Faded& f : faded_)
        if (CanvasGroup* group = f.group.Get()) group->alpha = f.alpha;
    for (const Cleared& c : cleared_)
        if (Image* image = c.image.Get()) image->color = c.color;
    faded_.clear();
    cleared_.clear();
}
