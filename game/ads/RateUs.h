#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The star-rating prompt. A tap on star i stores the rating and lights i stars; three or more
// open our store page. A rating stored earlier is only shown, never acted on: reopening the
// prompt never sends the player to the store unasked.
class RateUs : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::GameObject> ThanksDialogue, closeBtn;
    float starSeconds = 0.1f;      // between two stars lighting up
    float closeDelaySeconds = 2;   // before the close control appears

    void Start() override;
    void StarRating(int i);
    bool playing() const { return IsRunning(stars_); }

private:
    engine::Routine PlayStars(int rating, bool thanks, bool openStore);
    engine::Routine ShowClose();
    engine::RoutineHandle stars_;
};
