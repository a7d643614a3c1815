#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One stadium on the stadium panel, with its lock and its progress towards an ad unlock.
class StadiumBtn : public engine::Component {
public:
    int id = 0;
    int MaxAdsToWatch = 3;
    bool locked = true;
    engine::Ref<engine::GameObject> xLock;
    engine::Ref<engine::Text> AdsWatchedTxt, TotalAdsToWatchTxt;
    engine::Ref<engine::Image> AdsProgressBar;

    void Awake() override { UpdateUnlockProcess(); }
    void UpdateUnlockProcess();
};
