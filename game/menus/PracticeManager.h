#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/data/BallData.h"

class PlayerStats;

// Endless batting or bowling practice: one player of each team on the pitch, one side for the
// player, frozen until start, and a new delivery as soon as each ball is finished. Nothing is
// scored or stored.
class PracticeManager : public engine::Component {
public:
    static inline engine::Ref<PracticeManager> instance;

    struct Settings {
        int batsmanIndex = 0;    // the batting figure is this player of his team
        int bowlerIndex = 10;    // the bowling figure is this player of the other team
        float clothDelay = 0.5f; // seconds after the release before the ball exists for the net
    } settings;

    engine::Ref<CharacterStats> _batsman, _bowler;
    engine::Ref<BowlingUiManager> _bowingManager;
    // The batting controls' computer flag (the batting controls live with the match scene's
    // batting code; the practice scene wires this to them).
    std::function<void(bool)> setBattingAi;
    std::vector<engine::Ref<engine::GameObject>> controlObjects;  // both controls, bowler, batsman
    engine::Ref<engine::GameObject> bowlingTut, battingTut;
    // The net's cloth: handed the ball's collider at each release, so the ball pushes the net.
    std::vector<engine::Ref<engine::Cloth>> _cloth;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartBtn();
    void Home();
    void AssignBall();
    void AddToThisOver(BallData& _balldata);
    // The bowling machine is being used: the bowler leaves the nets and his controls stop
    // starting deliveries, so the player's swipes are timed from the machine's balls alone.
    void MachineTakesOver();

    // The player the practice puts in a role, range-checked against the team's list.
    static PlayerStats* PlayerOf(int team, int index);
    int deliveriesStarted = 0;

private:
    engine::Routine assignBall();
    engine::EventToken finishedToken_, throwToken_;
};
