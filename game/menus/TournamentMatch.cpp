#include "game/menus/TournamentMatch.h"

#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentStore.h"

using namespace engine;

void TournamentMatch::OnEnable() {
    const int next = TournamentStore::NextPlayId();
    // Recomputed at every showing: a fixture played since the last showing is no longer playable.
    canplay = next == id;
    if (_win) _win->SetActive(false);
    if (_lose) _lose->SetActive(false);
    if (next >= id) {
        const int r = TournamentStore::Result(id);
        if (_win) _win->SetActive(r == 1);
        if (_lose) _lose->SetActive(r == 0);
    }
    UpdateMatch();
}

void TournamentMatch::UpdateMatch() {
    t1ID = TournamentStore::Side(1, id);
    t2ID = TournamentStore::Side(2, id);
    auto show = [](int team, const Ref<Text>& name, const Ref<Image>& flag) {
        Team* t = team >= 0 && Teams::instance ? Teams::instance->TeamAt(team) : nullptr;
        if (name) name->SetText(t ? t->_teamName : std::string());
        if (flag) flag->sprite = t ? t->_flag : std::string();
    };
    show(t1ID, t1NameText, flag1);
    show(t2ID, t2NameText, flag2);
    if (_btn) _btn->interactable = canplay;
    if (_playbtn) _playbtn->SetActive(canplay);
}
