#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/Loading.h"
#include "game/menus/TournamentTeamSelection.h"

class MainMenuManager;

// The tournament panel: team choice, squad, the groups, the group matches, the play-offs and the
// result, all recomputed from the store each time the panel is shown.
class TournamentManager : public engine::Component {
public:
    struct Settings {
        // Every tournament match is played over this many overs, whatever mode was played last.
        int overs = 5;
        double groupPrize = 1000, semiPrize = 2000, finalPrize = 10000;
        int groupStadium = 1, semiStadium = 0, semiPitch = 0, finalStadium = 2, finalPitch = 1;
        int pitchTypes = 3;  // group matches draw a pitch from 0..pitchTypes-1
    } settings;

    engine::Ref<engine::GameObject> _TeamSelection, _SquadSelection, _GroupsPanel, _GroupMatches, _PlayoffMatches,
        _SquadNxtBtn, _TournamnetSquadNxtBtn, _ResultsBox;
    engine::Ref<TournamentTeamSelection> _teamPicker;
    engine::Ref<Loading> _loading;
    engine::Ref<MainMenuManager> _mainMenu;

    void OnEnable() override;
    void CheckTeam();
    void SelectTeam();
    void OnSquadSel();
    void OpenGroupMatches();
    // From the fixtures back to the groups table.
    void OpenGroupsTable();
    // Back in the menu after a tournament match: the group stage opens on its fixtures.
    void ReturnFromMatch();
    void OpenSemifinals();
    void PlayGroupMatch(int id);
    void PlaySemiFinal();
    void PlayGrandFinal();
    void CloseTournament();
    void RestartTournament();

private:
    // The order, the player's and the computer's group fixtures, and the computer's results due.
    void DecideGroups();
    void ShowSquad();
    void Play(int match, int stadium, int pitch, double prize);
};
