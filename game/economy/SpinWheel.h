#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/CV_Reward.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
} // namespace engine

// The prize wheel. A spin draws its prize first (each prize's chance is its priority over the
// sum of positive priorities), then turns the wheel several times round so that it stops with
// that prize under the pointer, then shows and credits it.
//
// The price of a paid spin (or the free spin used), and the prize it draws, are saved together
// the moment the spin starts: the prize waits under "spinPendingKey" until the wheel stops and
// pays it. If the game dies in between, the next start pays it (SettlePendingPrize), so a spin
// paid for always pays and an unpaid one never does.
class SpinWheel : public engine::Component {
public:
    struct Settings {
        int price = 100;         // coins for a paid spin
        int minTurns = 3;        // whole turns of a spin, drawn from min to max
        int maxTurns = 8;
        float secondsPerTurn = 1.5f;  // spin duration per drawn turn
    };
    Settings settings;

    std::vector<CV_Reward> prize;
    std::vector<engine::AnimationCurve> animationCurves;  // eases from 0 to 1 over 0 to 1
    std::vector<engine::Ref<engine::Image>> _rewardSprites;
    std::vector<engine::Ref<engine::Text>> _rewardTexts;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Image> rewardPanelsprite;
    engine::Ref<engine::Text> rewardPaneltext;
    engine::Ref<engine::AudioSource> _As;

    bool spinning = false;
    float anglePerItem = 0;
    int randomTime = 0;
    int itemNumber = -1;
    std::vector<int> _probabilityList;

    void Awake() override;
    // Closing the panel mid-spin stops the wheel where it would have stopped and pays at once.
    void OnDisable() override;

    // 1 = paid, anything else free. Returns whether the wheel started turning: not while it
    // turns, not with nothing to draw, and not for a paid spin the balance does not cover.
    bool Spin(int paid);
    // Index of a drawn prize, or -1 when no prize can be drawn.
    int GetRewardNumber();
    // True when at least one prize can be drawn.
    bool CanDraw() const { return !_probabilityList.empty(); }
    // The wheel's angle in degrees, counter-clockwise.
    float angle() const { return angle_; }
    void SetAngle(float degrees);

    // Pays a prize left by a spin that never finished (the game died mid-spin).
    static void SettlePendingPrize();

private:
    engine::Routine SpinRoutine(float target, float duration);
    void GiveReward();
    static void Credit(const std::string& key, int value, bool addValue);
    float angle_ = 0;
    float target_ = 0;
};
