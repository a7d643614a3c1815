/*
 * Assembles the scoring objects of a match in one pass and returns references to the ones callers
 * need. The scoring engine comes first because the score bar is built onto it, and the bar's group
 * is then handed to both innings' cards. The cards exist before the big screens, since each screen
 * holds both batting cards. Characters and managers from the inputs are only linked in, not
 * created here.
 */
#include "game/scoring/ScoringRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTexture.h"
#include "engine/ui/Canvas.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/scoring/ScorePanels.h"

// The canvas is dereferenced without a check, so the caller must supply one. The camera is the
// input with a fallback here.
ScoringRig::Built ScoringRig::Build(const Inputs& in) {
    Built b;
    auto make = [&](const char* name) { return engine::GameObject::Create(name, in.parent); };
    b.scoring = make("ScoreCardManager")->AddComponent<ScoreCardManager>();
    ScoreCardManager& m = *b.scoring.Get();
    b.scoreUi = ScorePanels::BuildScoreBar(m, *in.canvas);
    engine::GameObject* camera = in.mainCamera;
    if (!camera) {
        camera = make("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::CameraBrain>();
    }
    m.MainCamera = camera;
    m._SimpleHorn = engine::AudioClip::Tone("SimpleHorn", 440, 1.0, 0.3f);
    m._CelebHorn = engine::AudioClip::Tone("CelebHorn", 660, 2.0, 0.3f);
    // CelebTruck is used but not assigned in this function, so it has to exist by this point.
    m.CelebTruck->AddComponent<engine::AudioSource>()->playOnEnable = true;
    for (int s = 0; s < 2; ++s) {
        engine::GameObject* stage = make(s == 0 ? "DanceStage1" : "DanceStage2");
        stage->SetActive(false);
        m._danceStage.push_back(stage);
    }
    for (int i = 0; i < 2; ++i) {
        b.batting[size_t(i)] = make(i == 0 ? "BattingCard1" : "BattingCard2")->AddComponent<BattingScorecard>();
        b.bowling[size_t(i)] = make(i == 0 ? "BowlingCard1" : "BowlingCard2")->AddComponent<BowlingScoreCard>();
        BattingScorecard& bat = *b.batting[size_t(i)].Get();
        BowlingScoreCard& bowl = *b.bowling[size_t(i)].Get();
        // Card ids count from 1 while the arrays count from 0: i = 1 gives id 2, kept at index 1
        // and linked below as _battingScoreCard2.
        bat.id = bowl.id = i + 1;
        bat._batsman1 = in.batsman1;
        bat._batsman2 = in.batsman2;
        bat._fakeBatsman = in.walkOn;
        // Pairs the cards of the same innings, so batting card 1 reads bowling card 1 and never
        // the other innings' figures.
        bat._bowlingScorecard = b.bowling[size_t(i)];
        bowl._bowler = in.bowler;
        // The panels put the score bar away while they are up and bring it back on closing.
        bat._scManager = bowl._scManager = b.scoreUi;
        ScorePanels::BuildBattingPanel(bat, *in.canvas);
        ScorePanels::BuildBowlingPanel(bowl, *in.canvas);
    }
    m._battingScoreCard1 = b.batting[0];
    m._battingScoreCard2 = b.batting[1];
    m.CelebrateFakeBatsman = in.celebration;
    m._bowlinguiManager = in.bowlingUi;
    m._fieldingmanager = in.fielding;
    // A count of 0 makes no screens and leaves both board lists empty.
    for (int s = 0; s < in.stadiums; ++s) {
        engine::GameObject* screen = make("BigScreen");
        // Drawn into a texture that the stadium's screen shows, not over the player's screen.
        auto* canvas = screen->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas->referenceResolution = ScorePanels::kScoreBoardSize;
        canvas->surfacePixels = in.screenPixels;
        screen->AddComponent<engine::CanvasTexture>()->clearColor = {0.02f, 0.02f, 0.05f, 1};
        auto* board = screen->AddComponent<ScoreBoardManager>();
        ScorePanels::BuildScoreBoard(*board, screen->transform());
        board->_battingScoreCard1 = b.batting[0];
        board->_battingScoreCard2 = b.batting[1];
        // Switched off only once its board is complete; the screen stays hidden until something
        // activates it.
        screen->SetActive(false);
        m.ScoreBoard.push_back(board);
        // Pushed in step with the manager's ScoreBoard, so an index means the same screen in both
        // lists.
        b.screens.push_back(board);
    }
    return b;
}
