#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/StadiumBtn.h"

// The stadium and pitch panel. A locked stadium can be looked at but not confirmed; watching
// rewarded ads for it unlocks it.
class SelectStadium : public engine::Component {
public:
    static inline engine::Ref<SelectStadium> Instance;

    std::vector<engine::Ref<StadiumBtn>> stadiumBtns;
    std::vector<engine::Ref<engine::GameObject>> _stadiumHighlights;
    std::vector<engine::Ref<engine::Image>> pitchBtns;
    engine::Color _selSprite{1.0f, 0.8f, 0.15f, 1}, _unselSprite{0.45f, 0.45f, 0.5f, 1};
    engine::Ref<engine::GameObject> UnlockWithAdBtn, _NextBtn;
    engine::Ref<engine::Text> _remainingAdsToWatch;
    int _selectedStadiumId = 0;

    void Awake() override;
    void OnDestroy() override;
    void PickStadium(int id);
    void PickPitch(int id);
    // After a rewarded ad for the offered stadium paid out.
    void CheckStadiumUnlokState();
    // The unlock control: asks the ads layer for a rewarded ad for the offered stadium.
    void UnlockWithAd();
};
