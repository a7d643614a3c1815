/*
 * Shows the outcome of the final with the player's team, read afresh from the store at each
 * showing.
 */
#include "game/menus/TournamentResults.h"

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentStore.h"

void TournamentResults::OnEnable() {
    const int t = TournamentStore::Team();
    Team* team = t >= 0 && Teams::instance ? Teams::instance->TeamAt(t) : nullptr;
    // Anything but a won final counts as lost, including a result of -1 after going out earlier.
    const bool won = TournamentStore::Result(5) == 1;
    if (_win) _win->SetActive(won);
    if (_lose) _lose->SetActive(!won);
    if (!team) return;
    if (_TeamNametext) _TeamNametext->SetText(team->_teamName);
    if (_winTeamTxt) _winTeamTxt->SetText(team->_teamName);
    if (_flag) _flag->sprite = team->_flag;
    if (WinFlag) WinFlag->sprite = team->_flag;
    // The first player in the team's list stands as captain.
    if (_captain && !team->_players.empty()) {
        _captain->_playerStats = team->_players[0];
        _captain->ApplyPhyisque();
    }
    if (_teamCaptainImg) _teamCaptainImg->sprite = team->CaptainImg;
}
