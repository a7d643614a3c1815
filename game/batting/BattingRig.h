#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/events/MatchState.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class GameObject;
class Slider;
class Text;
class Transform;
} // namespace engine
class BatController;
class BatsmanController;
class BattingUiManager;
class RunnerUIManager;
class fakeBatsman;

// Builds the batting side of the match field into the active scene: the two batsmen with their
// stance and running points, the striker's bat with its direction markers, the walk-on figure,
// and the batting controls (swipe, shot types, move and run buttons, timing bar and word,
// tutorial, run view). Positions come from the field's frame (FieldGeometry): the striker's
// stumps at +Z, the bowler's at -Z, the striker facing -Z.
//
//     BattingRig::Built batting = BattingRig::Build({});
//     batting.ui->BattingAi = !MatchState::_1stTeamBat;
//
// The scene's own pieces are handed in when they exist (the off-side volume, the wide volumes);
// everything else the batting needs is made here. The computer batsman reads the delivery through
// BattingUiManager::releaseForceSource and bowlingAimXSource (the bowler's release force and the
// aim marker's x in the pitch's frame); until they are set it reads the ball's record and 0.
class BattingRig {
public:
    struct Options {
        engine::Transform* parent = nullptr;
        bool characters = true;   // low-poly figures on the batsmen (headless tests may skip them)
        bool controls = true;     // the on-screen batting controls
        bool runCamera = true;    // the run view's virtual camera
        engine::Ref<engine::GameObject> offsideChecker;               // active only for the striker
        engine::Ref<engine::GameObject> leftWideCollider, rightWideCollider;
    };

    struct Geometry {
        // The striker's mark: this far behind his popping crease, on the stumps line.
        float stanceBehindCrease = 0.35f;
        // Running points: this far behind each popping crease and this far either side of the
        // pitch's middle line (L is -X, R is +X).
        float runBehindCrease = 0.5f;
        float runLaneX = 1.2f;
        // The bat's volume: centred this far in front of the stance (towards the bowler), this
        // high and this far across (towards a right-hander's off side), and its size before
        // the bat's scale (x across, y up, z along the pitch).
        float batAhead = 0.55f;
        float batHeight = 0.62f;
        float batAcross = 0.35f;
        // The bat's volume before its scale. The player's reaches the off side as far as the
        // off-side wide marker: at the full scale of 0.3 it spans from 0.29 m on the leg side to
        // 0.95 m on the off side. Swiping from behind the bowler the player cannot judge the line
        // across the crease, and most deliveries pass 0.3 to 0.9 m outside off: with a box
        // centred on the stumps his well-timed swings mostly missed. The computer's batsman,
        // whose timing is always perfect, has a narrower box, centred on the stumps line: at the
        // scale of 0.3 it reaches 0.32 m either side, past the pads, so a ball outside off is
        // left for a dot about as often as in a real innings, and the player's wide box would
        // have given him a dot one time in seven. The reduced scales of an early or late hit
        // shrink either towards the stumps line.
        engine::Vec3 batBoxSize{4.1f, 2.5f, 2.0f};
        engine::Vec3 batBoxCentre{-1.1f, 0.0f, 0.0f};  // x negative is off side
        engine::Vec3 computerBatBoxSize{2.15f, 2.5f, 2.0f};
        // Its bottom sits 0.09 m lower than the player's, 0.16 m above the turf: every ball he
        // reads right is met, and what reaches his pads or stumps is a ball that beat him
        // (ComputerBatsman), which makes his bowled and leg-before dismissals.
        engine::Vec3 computerBatBoxCentre{0.0f, -0.3f, 0.0f};
        engine::Vec3 batInitialScale{0.3f, 0.3f, 0.4f};
        // The launch frame sits in the middle of the bat's volume.
        // Direction markers in ring order, from the launch frame: x towards a right-hander's leg
        // side, z along the pitch (negative towards the bowler), metres. A shot aims inside the
        // box its two neighbouring markers span, so the ring is laid out for every such box to
        // stay at least 10 m from the bat: the markers on either side of the crease line lie
        // square of it, and the one behind sits a little to the off side. The ring is wide (some
        // 30 m out) so that a stroke's height at the marker gives a flat drive or a lofted hit,
        // not a skier: a drive lands before the fielders can move for it.
        std::array<engine::Vec2, 9> markerOffsets{{{30, 10}, {28, -10}, {16, -26}, {0, -30}, {-16, -26},
                                                   {-28, -10}, {-22, 20}, {-10, 29}, {18, 24}}};
        // Body collider (solid, tag "Player"): capsule radius and height; pads below it.
        float bodyRadius = 0.2f, bodyHeight = 1.2f, bodyBase = 0.55f;
        // The front pad, knee high (0.05 to 0.45 m). Every ball that strikes it while the
        // batsman stands in line is out, so its size is what sets leg before against bowled: a
        // pad across all three stumps turned four dismissals in five of a beaten batsman into
        // leg before, where real innings have some three bowled for each.
        engine::Vec3 padsSize{0.18f, 0.4f, 0.25f};
        // The pad's centre from a right-hander's mark: towards the off side (the batsman's mark
        // is on his leg side of the stumps), so in the normal stance it covers leg stump and a
        // little outside it, in front of the stumps line, and a little in front of the mark.
        float padsAcross = 0.15f, padsAhead = 0.1f;
    };

    struct Built {
        engine::Ref<engine::GameObject> root;
        engine::Ref<BatsmanController> striker, nonStriker;
        engine::Ref<BatController> strikerBat, nonStrikerBat;
        // Each batsman's solid "Player" colliders: the body (turns a ball that beat the bat) and
        // the pads, where the leg-before check goes.
        std::array<engine::Ref<engine::GameObject>, 2> body, pads;
        engine::Ref<fakeBatsman> walkOn;
        engine::Ref<BattingUiManager> ui;
        engine::Ref<RunnerUIManager> runner;
        engine::Ref<engine::GameObject> canvas, controls;
        std::array<engine::Ref<engine::Button>, 3> shotButtons;
        engine::Ref<engine::Button> moveLeft, moveRight, runButton;
        engine::Ref<engine::Slider> timingSlider;
        engine::Ref<engine::RectTransform> timingZone;  // the target zone on the timing bar
        engine::Ref<engine::Text> timingText;
        engine::Ref<engine::GameObject> tutorial, runView, runCamera;
        // Stance and running points, for fielders and the keeper's run-outs.
        engine::Ref<engine::GameObject> strikerPosition, strikerL, strikerR, nonStrikerL, nonStrikerR;
    };

    static Built Build(const Options& options);
    static Built Build(const Options& options, const Geometry& geometry);

    // The world position of the striker's mark for the default geometry.
    static engine::Vec3 StrikerMark();
    static engine::Vec3 StrikerMark(const Geometry& geometry);
};
