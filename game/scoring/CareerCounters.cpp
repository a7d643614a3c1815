#include "game/scoring/CareerCounters.h"

#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"

void CareerCounters::Count(const Team* side, int runs, bool legal, bool four, bool six, bool out, int total) {
    auto& store = engine::KeyValueStore::Main();
    // Career figures belong to the player: his own side's batting, and the wickets his side takes
    // when the computer bats, whatever the mode.
    if (side && AppController::IsPlayersTeam(side->TeamID)) {
        if (four) store.SetInt("mFours", store.GetInt("mFours", 0) + 1);
        if (six) store.SetInt("mSixes", store.GetInt("mSixes", 0) + 1);
        store.SetInt("mTotalScore", store.GetInt("mTotalScore", 0) + runs + (legal ? 0 : 1));
        if (total > store.GetInt("mHighest", 0)) store.SetInt("mHighest", total);
        store.SetInt("mBallsPlayed", store.GetInt("mBallsPlayed", 0) + 1);
    } else if (out) {
        store.SetInt("mWickets", store.GetInt("mWickets", 0) + 1);
    }
    store.Save();
}
