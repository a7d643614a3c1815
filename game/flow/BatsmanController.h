#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// One of the two batsmen. The scoring components read which end he belongs to and ask for swaps
// of strike; this holds that contract (sides, the pending swap and its routine). Placement,
// shots and running between the wickets grow in this class.
class BatsmanController : public engine::Component {
public:
    enum class BatsmanSide : int32_t { Striker = 0, NonStriker = 1 };

    // The batsman currently on strike; set when a batsman is placed at the striker's end.
    static inline engine::Ref<BatsmanController> _striker;

    BatsmanSide _myside = BatsmanSide::Striker;
    BatsmanSide _runningSide = BatsmanSide::Striker;
    bool changeStrike = false;
    bool running = false;

    void OnEnable() override;
    void OnDisable() override;

    // Requests a swap of strike (the change of over).
    void ChangeStrike();
    // Performs a pending swap once the batsman has stopped running, then re-places him.
    engine::Routine changestrikenow();
    // Places the batsman at his end for the next delivery.
    void ResetBatsman();

private:
    engine::EventToken newBall_;
    engine::EventToken sideChanged_;
};
