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
    // hint: "Today!" on the day that can be claimed now; coming: the mark of the day the
    // countdown leads to, while nothing can be claimed.
    engine::Ref<engine::GameObject> xlock, hint, coming, tickmark;
    engine::Ref<engine::Outline> outline;

    void Start() override;
    // Styles the tile against the day that is claimable now (`claimableNow`) or comes next.
    void UpdateInfo(int availableReward, bool claimableNow);
};
