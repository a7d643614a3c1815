#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/HouseAdData.h"

namespace engine {
class Animator;
class Image;
class Outline;
class Text;
} // namespace engine

// The rotating house-ad banner: each of our games in turn, with a slide to the next one. Real
// time throughout, so it keeps turning while the game is paused.
class CV_CustomAdManager : public engine::Component {
public:
    float _waitTime = 2;
    float _transitionTime = 1;
    CV_CustomAdData _AdsData;
    bool _useCustomColor = true;
    engine::Ref<engine::Image> AdImg, NextImg, AdIcon, NameBG;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Animator> _nextAnim;
    std::string _link;
    int _i = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeAd();
    void LoadNextAd();
    void OpenAd();

private:
    engine::Routine Loop();
};
