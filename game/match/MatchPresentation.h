#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/MatchSceneRig.h"
#include "game/presentation/PresentationRig.h"
#include "game/match/TossStage.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class AudienceOptimizer;
class BigScreenFeed;
class InstantReplay;
class PickUpCup;
class WinTeamShow;

// Dresses the match as it looks on television: the umpire at the bowler's end giving his signals
// (with a cut to him on each), the cameras of the match under the camera manager (bowling view,
// the ball off the bat, the run view, the toss, the intro), the team introduction on its stage,
// a flat shadow under every character and the ball, the bursts of the scoring events, the
// milestone dance of the celebrating batsman, the winners' ceremony with the cup, and the crowd's
// frame-rate guard. Only for a match that has its figures: the headless match builds none of it.
class MatchPresentation {
public:
    struct Settings {
        // Behind the bowler's stumps and to the off side of a right-armer coming over the
        // wicket, clear of where the bowler waits between balls, facing the striker.
        engine::Vec3 umpireAt{1.35f, 0.0f, -11.2f};
        // The close-up: from in front of him on his right, outside both batsmen's lanes, wide
        // enough for both arms raised for a six.
        engine::Vec3 umpireCamAt{4.0f, 1.6f, -8.0f}, umpireCamLook{1.35f, 1.35f, -11.2f};
        // Where the teams line up for the introduction and the winners' ceremony: straight behind
        // the bowler's end, well clear of the run-up, with the ground behind them in the shot.
        engine::Vec3 stage{0.0f, 0.0f, -40.0f};
        // The wide shot under the intro box, from the stage: inside the rope and the sight screen
        // beyond it (71 m out), whose back would otherwise fill the lower third of the picture.
        engine::Vec3 introWideOffset{0.0f, 7.0f, -27.0f};
        float lineSpacing = 1.1f;         // metres between players in the winners' line
        float winnersLineBack = 3.0f;     // the line stands this far behind the cup
        float captainWalkSpeed = 1.1f;    // metres per second, out of the line to the cup
        float cupTableHeight = 0.8f;
        float shadowSize = 0.9f;          // a character's shadow, across (metres)
        float ballShadowSize = 0.3f;     // larger than the ball: it is seen from far off
        float shadowAlpha = 0.45f;
        float ballShadowAlpha = 0.65f;    // the ball's, darker: it is small
        float ballShadowFadeHeight = 18;  // the ball's shadow has faded out at this height
        int winnersCamPriority = 60;      // above every match shot
        int danceCamPriority = 40;        // above the umpire's close-up of the milestone
        // The cheerleaders' two stages, just inside the rope beyond the striker's end, facing
        // the pitch; their camera takes the picture while a stage is shown, over the umpire's
        // close-up (the stage comes once the boundary's tally has been up, the close-up is
        // then nearly over).
        std::array<engine::Vec3, 2> cheerStages{{{-14.0f, 0.0f, 64.0f}, {15.0f, 0.0f, 63.0f}}};
        float cheerSpacing = 1.3f;
        int cheerCamPriority = 35;
    };

    struct Built {
        PresentationRig::Refs rig;
        engine::Ref<engine::GameObject> umpire, umpireCloseUp;
        engine::Ref<engine::Animator> umpireAnim;
        std::vector<engine::Ref<engine::GameObject>> effects;  // six, four, out, not out, 50, 100, 150, 200
        engine::Ref<engine::GameObject> winnersShow, winnersLine, captain, cup, cupTable, ballShadow;
        engine::Ref<WinTeamShow> ceremony;
        engine::Ref<PickUpCup> pickUp;
        engine::Ref<AudienceOptimizer> crowdGuard;
        engine::Ref<engine::GameObject> celebrationFigure, danceCam;
        engine::Ref<InstantReplay> replay;
        TossStage::Built toss;
        std::vector<engine::Ref<engine::GameObject>> cheerCams;  // one per dance stage
        std::vector<engine::Ref<BigScreenFeed>> bigScreens;        // one per stadium with a screen
    };

    // Adds all of it to the match the rig has just built (`live.flow` set).
    static Built Build(MatchScene::Parts& parts, MatchSceneRig::Live& live);
    static Built Build(MatchScene::Parts& parts, MatchSceneRig::Live& live, const Settings& settings);
    // What the last build added.
    static Built& Current();
    // A show has the picture: the umpire's close-up, the boundary show, the milestone dance or a
    // replay (the last build's). The player's bowling controls stay away meanwhile.
    static bool ShowHasThePicture();
    // Gives a character a shadow (once); the ball's is made by Build.
    static void AddShadow(engine::GameObject& character, const Settings& settings);
};
