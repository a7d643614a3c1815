#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// The 3D corner of a menu panel: captains stand in the scene behind the interface, which is
// drawn over every camera. While the panel is shown, its stage (the figures and their camera,
// which clears to the panel's colour) is on, and everything drawn under the panel is made
// see-through: the panel's own background and those of the panels it sits in, and whatever
// their canvas drew before them (the menu's background, the panels below on the stack). The
// figures then show wherever the panel's widgets leave room. Hidden, all is put back as it was.
//
// Each figure stands under a spot on the panel (the flag of his side), wherever the panel's
// anchors put that spot on a wider screen.
class CaptainStage : public engine::Component {
public:
    engine::Ref<engine::GameObject> stage;
    struct Follower {
        engine::Ref<engine::GameObject> figure;
        engine::Ref<engine::GameObject> spot;
    };
    std::vector<Follower> followers;
    // Layout units (of a screen 1080 units high) per metre across, at the figures' distance.
    float unitsPerMetre = 189;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Faded {
        engine::Ref<engine::CanvasGroup> group;
        float alpha = 1;
    };
    struct Cleared {
        engine::Ref<engine::Image> image;
        engine::Color color;
    };
    void ClearBackground(engine::GameObject& g);
    void FadeWhatIsUnder();
    void StandUnderSpots();
    std::vector<Faded> faded_;
    std::vector<Cleared> cleared_;
};
