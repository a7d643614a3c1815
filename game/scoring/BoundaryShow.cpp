#include "game/scoring/BoundaryShow.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TextFormat.h"
#include "game/data/AppController.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"

using namespace scoring_ui;

namespace {
// The match's camera stops drawing while the big screen has the picture; its rig goes on moving
// it, so it comes back on the shot the match is at.
void SetCameraOn(const engine::Ref<engine::GameObject>& holder, bool on) {
    engine::GameObject* g = holder.Get();
    if (!g) return;
    if (auto* camera = g->GetComponent<engine::Camera>()) camera->SetEnabled(on);
    else g->SetActive(on);
}
}  // namespace

void BoundaryShow::ShowSixDistance(float metres) {
    SetText(m_.SixDistanceText, engine::TextFormat::Truncated(metres) + " METRES");
    headline_ = "SIX!  " + engine::TextFormat::Truncated(metres) + " METRES";
    SetShown(m_.SixDistanceBox, true);
}

engine::Routine BoundaryShow::Run() {
    const ScoreCardManagerSettings& s = m_.settings;
    m_.dancing = true;
    auto& store = engine::KeyValueStore::Main();
    SetText(m_._innings6Text, "SIXES:  " + std::to_string(store.GetInt("thisInning6", 0)));
    SetText(m_._innings4Text, "FOURS:  " + std::to_string(store.GetInt("thisInning4", 0)));
    SetShown(m_._BoundariesBox, true);
    co_await engine::WaitForSeconds(s.boundaryTallyTime);

    // Two of four draws pick a dance stage, the other two the big screen.
    const int draw = engine::Random::Range(0, 4);
    engine::Ref<engine::GameObject> shown;
    bool cameraOff = false;
    if (draw < 2) {
        if (static_cast<size_t>(draw) < m_._danceStage.size()) shown = m_._danceStage[draw];
    } else {
        const int stadium = AppController::stadium;
        if (stadium >= 0 && static_cast<size_t>(stadium) < m_.ScoreBoard.size() && m_.ScoreBoard[stadium]) {
            ScoreBoardManager* board = m_.ScoreBoard[stadium].Get();
            // The big screen shows the real innings length, which only the scoring engine knows.
            board->tOvers = m_.tOvers;
            SetText(board->_boundaryTxt, headline_);
            shown = board->gameObject();
            cameraOff = true;
        } else {
            engine::Log::Error("ScoreCardManager: stadium " + std::to_string(stadium) + " has no big screen");
        }
    }
    if (cameraOff) SetCameraOn(m_.MainCamera, false);
    SetShown(shown, true);
    co_await engine::WaitForSeconds(engine::Random::Range(s.boundaryStageMin, s.boundaryStageMax));

    SetShown(shown, false);
    SetCameraOn(m_.MainCamera, true);
    SetShown(m_.SixDistanceBox, false);
    SetShown(m_._BoundariesBox, false);
    m_.dancing = false;
}
