#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The box that counts a reward up in front of the player. A daily claim pays and saves its
// coins before the box opens (prepaid), so the box only shows them; a box opened for an unpaid
// amount pays and saves it the moment it opens, never after its animation, so closing the game
// during the count can never lose what it shows.
class RewardBox : public engine::Component {
public:
    enum class RewardType { xp = 0, coins = 1, card = 2 };

    RewardType mRewardType = RewardType::coins;
    int Cashtogive = 0;
    bool prepaid = false;
    engine::Ref<engine::Text> cardsFoundText;
    engine::Ref<engine::GameObject> CharacterCard, CoinsCard, XpCard;
    engine::Ref<engine::Text> TotalCashText2;
    engine::Ref<engine::GameObject> highlightCash;
    engine::Ref<engine::GameObject> OkBtn;
    bool Rewarded = false;

    void OnEnable() override;
    void OK();

    // The numbers the counter shows on its way up to `amount`.
    static std::vector<int> CountSteps(int amount);

private:
    engine::Routine Run();
    engine::Routine CountUp(int amount);
    void Pay();
};
