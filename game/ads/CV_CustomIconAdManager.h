#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/HouseAdData.h"

namespace engine {
class Image;
}

// A house-ad icon: one game, chosen by the scene (_i) or at random when _i is outside the list.
class CV_CustomIconAdManager : public engine::Component {
public:
    CV_CustomAdData _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg, AdIcon;
    std::string _link;
    int _i = -1;

    void Start() override;
    void LoadAd();
    void OpenAd();
};
