#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Outline;
class Text;
} // namespace engine

// One day's tile of the seven-day ladder.
class DailyReward : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText, dayText;
    int rewardCount = 1;  // coins for this day
    int id = 0;           // the day, 0 to 6
    engine::Ref<engine::GameObject> xlock, hint, tickmark;
    engine::Ref<engine::Outline> outline;

    void Start() override;
    // Styles the tile for the day that is (or will next be) claimable.
    void UpdateInfo(int availableReward);
};
