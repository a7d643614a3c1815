/*
 * Assembles a playable match from an Options value and returns references to what it built. The
 * options go into Parts first, because the side builders receive nothing else; StandInFlow reads
 * the bowler's style, force and swing from there. Field and delivery come before the side
 * builders, so these can use the references already filled in. A side builder is looked up while
 * Build runs, so a replacement has to be set before the scene is built.
 */
#include "game/match/MatchScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/delivery/DeliveryPacer.h"
#include "game/delivery/LBWCheck.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/commentary/Commentator.h"
#include "game/fielding/FieldingManager.h"
#include "game/fielding/GoalKeeper.h"
#include "game/data/AppController.h"
#include "game/data/PlayerStats.h"
#include "game/fielding/Fielder.h"

namespace {

void StandInBatting(MatchScene::Parts&) { StandInStriker::Build(); }

void StandInFielding(MatchScene::Parts&) {
    engine::GameObject::Create("WicketKeeper")->AddComponent<GoalKeeper>();
    engine::GameObject::Create("FieldingManager")->AddComponent<FieldingManager>();
}

// The player the stand-in flow bowls with; it outlives the scene like the team registry's players.
PlayerStats& StandInBowler() {
    static PlayerStats p;
    return p;
}

// CharacterStats keeps the address of the shared bowler, so that object must outlast this call.
// Its style, force and swing are overwritten from the options on every build. An unknown style is
// logged and falls back to RF.
void StandInFlow(MatchScene::Parts& parts) {
    const auto& o = parts.options;
    PlayerStats& p = StandInBowler();
    auto type = ParseBowlerType(o.bowlerStyle);
    if (!type) engine::Log::Error("MatchScene: unknown bowling style '" + o.bowlerStyle + "'; bowling RF");
    p._mBolwertype = type.value_or(PlayerStats::BowlerType::RF);
    p.bowlingForce = o.bowlingForce;
    p.LeftSwing = p.RightSwing = o.swing;
    if (Bowler* b = parts.delivery.bowler.Get())
        if (auto* stats = b->gameObject()->GetComponent<CharacterStats>()) stats->_playerStats = &p;
    if (BowlingUiManager* ui = parts.delivery.ui.Get()) ui->BowlingAi = o.computerBowls;
    engine::GameObject::Create("Commentator")->AddComponent<Commentator>();
    engine::GameObject::Create("DeliveryPacer")->AddComponent<DeliveryPacer>();
}

} // namespace

MatchScene::Parts MatchScene::Build(const Options& options) {
    Parts parts;
    parts.options = options;
    // The flag is static, so a value left by an earlier match would otherwise carry into this one.
    LBWCheck::PitchInLine = false;
    MatchField::Settings field;
    // Zero is a valid stadium: 0 shows stadium 0, while -1 falls through to
    // AppController::stadium.
    field.stadiums.shown = options.stadium >= 0 ? options.stadium : AppController::stadium;
    field.stadiums.ground = options.ground;
    field.stadiums.looks = options.stadiumLooks;
    parts.field = MatchField::Build(field);
    MatchField::ApplyPitch(parts.field, options.pitch);
    MatchField::UseCamera(parts.field, options.broadcastCamera);
    DeliveryRig::Settings delivery;
    delivery.addBowlerFielder = Fielder::AddToBowler;
    parts.delivery = DeliveryRig::Build(delivery);
    (battingBuilder ? battingBuilder : Builder(StandInBatting))(parts);
    (fieldingBuilder ? fieldingBuilder : Builder(StandInFielding))(parts);
    (flowBuilder ? flowBuilder : Builder(StandInFlow))(parts);
    return parts;
}

void MatchScene::Register(const Options& options) {
    // The lambda holds its own copy of the options, so the caller's object may be gone by the time
    // the scene loads.
    engine::SceneManager::Register(kBuildIndex, {"Match", [options] { Build(options); }});
}

MatchScene::Parts MatchScene::Build() { return Build(Options{}); }
void MatchScene::Register() { Register(Options{}); }
