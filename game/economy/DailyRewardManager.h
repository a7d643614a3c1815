#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/DateTime.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
class DailyReward;
class RewardBox;

// The seven-day login ladder. A reward can be claimed once every 24 hours; a claim 24 to 48
// hours after the last one moves up the ladder, 48 hours or more starts it again at day 1, and
// after day 7 it starts over. A claim stores the day, its time and the coins in one save.
//
// Stored values are checked before use: an unreadable time counts as no claim yet, a day index
// outside the ladder falls back to the default. A clock set back never brings a reward early:
// the countdown shows the time until 24 hours after the last claim, never a negative time.
class DailyRewardManager : public engine::Component {
public:
    int lastReward = -1;
    engine::DateTime lastRewardTime;
    int availableReward = -1;
    engine::Ref<engine::Text> TimeRemainingText;
    engine::Ref<engine::GameObject> reaminigTime;
    engine::Ref<engine::GameObject> ClaimBtn;
    std::vector<engine::Ref<DailyReward>> _dailyRewards;
    engine::Ref<RewardBox> _Rewardbox;

    void Start() override;
    void Update() override;

    bool isRewardAvailable();
    void Claim();
    // Restyles the tiles and shows the claim button or the countdown.
    void Refresh();

    static std::string FormatCountdown(double seconds);

private:
    int Days() const { return static_cast<int>(_dailyRewards.size()); }
    std::string reportedTime_;
    int reportedIndex_ = -2;
};
