#pragma once
#include <string>
#include <vector>

#include "game/economy/CV_Reward.h"

namespace engine {
class Canvas;
class Transform;
} // namespace engine
class CurrencyManager;
class DailyRewardManager;
class RateUs;
class CVS_Prromo;
class CV_CustomAdManager;
class CV_CustomIconAdManager;
class ChangeSprite;
class CustomAdsPanel;
class RewardAdPanels;
class RewardedAdController;
class ShopManager;
class SpinManager;
class SpinWheel;
class SpinWheelArrow;
class BetManager;

// Builds the economy's panels with their widgets and binds them to their components, the way
// the menu and match scenes author them. Each builder runs inside a construction pass, so every
// component wakes with its fields already set. Tests build the same panels the player sees.
class EconomyPanels {
public:
    static engine::Canvas* BuildCanvas(const std::string& name, int sortingOrder = 0);
    // The run's coin store on a root object.
    static CurrencyManager* BuildCoinStore(int startingCoins = 500);

    static ShopManager* BuildShop(engine::Transform& parent);

    struct Spin {
        SpinManager* manager = nullptr;
        SpinWheel* wheel = nullptr;
        SpinWheelArrow* arrow = nullptr;
    };
    static std::vector<CV_Reward> DefaultPrizes();
    static Spin BuildSpinWheel(engine::Transform& parent, std::vector<CV_Reward> prizes = DefaultPrizes(),
                               RewardAdPanels* offers = nullptr);

    static DailyRewardManager* BuildDailyRewards(engine::Transform& parent);
    static BetManager* BuildStakeSelector(engine::Transform& parent);
    static RewardAdPanels* BuildRewardPanels(engine::Transform& parent, RewardedAdController* controller);
    static RateUs* BuildRateUs(engine::Transform& parent);
    // The cross-promotion panel of the match's end: one of our games with its store link.
    static CVS_Prromo* BuildPromotion(engine::Transform& parent);
    // The house ads of the main menu: a banner that turns through our games and one game's icon,
    // each opening its store page when tapped. Positions are in the parent's reference pixels.
    static CV_CustomAdManager* BuildHouseBanner(engine::Transform& parent, float x, float y);
    static CV_CustomIconAdManager* BuildHouseIcon(engine::Transform& parent, float x, float y);
    // The shop's banner, turning through the bats and stumps on sale (BuildShop puts it under
    // the items).
    static ChangeSprite* BuildShopBanner(engine::Transform& parent, float x, float y);
    // The house-ad panel: one of our games, its tag line and a button to its store page, on a
    // card in `parent`, the dialogue that shows it (built closed). Each opening of the dialogue
    // shows a game the first two times in a run and closes the dialogue at once from then on.
    static CustomAdsPanel* BuildHouseAdPanel(engine::Transform& parent);
};
