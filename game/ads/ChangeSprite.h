#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
} // namespace engine

// The rotating shop banner: its pictures in turn, in real time.
class ChangeSprite : public engine::Component {
public:
    float _waitTime = 2;
    float _transitionTime = 1;
    std::vector<std::string> _ShopSprites;
    engine::Ref<engine::Image> AdImg, NextImg;
    engine::Ref<engine::Animator> _nextAnim;
    std::string _link;
    int _i = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ChangeAd();
    void LoadNextAd();

private:
    engine::Routine Loop();
};
