/*
 * Fills one fixture's widgets from the stored tournament each time it is enabled. OnEnable settles
 * whether the match is playable and which result marker shows, then UpdateMatch reads the sides
 * and InfoLine words the line beneath them. The order matters: UpdateMatch uses canplay, and
 * InfoLine uses the side ids UpdateMatch has just set.
 */
#include "game/menus/TournamentMatch.h"

#include "engine/store/KeyValueStore.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/data/Wording.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentStore.h"

using namespace engine;

void TournamentMatch::OnEnable() {
    const int next = TournamentStore::NextPlayId();
    // Recomputed at every showing: a fixture played since the last showing is no longer playable.
    canplay = next == id;
    // Both markers start hidden, so a result of -1 leaves neither showing.
    if (_win) _win->SetActive(false);
    if (_lose) _lose->SetActive(false);
    if (next >= id) {
        const int r = TournamentStore::Result(id);
        if (_win) _win->SetActive(r == 1);
        if (_lose) _lose->SetActive(r == 0);
    }
    UpdateMatch();
}

std::string TournamentMatch::InfoLine() const {
    // Tested before the empty slots: after a lost semi-final the final is never decided, and the
    // next line would still promise a decision.
    if (id == 5 && TournamentStore::Result(3) == 0) return "Your team went out in the semi-final";
    if (t1ID < 0 || t2ID < 0) return id == 5 ? "Decided by the semi-finals" : "Decided by the group stage";
    if (TournamentFixtures::Winner(id) >= 0) return TournamentFixtures::ResultLine(id);
    const std::string length = Wording::Count(overs, "over", "overs");
    if (prize <= 0) return length + ", played beside your semi-final";
    return length + " for a prize of " + Wording::Thousands(static_cast<long long>(prize)) + " coins";
}

void TournamentMatch::UpdateMatch() {
    t1ID = TournamentStore::Side(1, id);
    t2ID = TournamentStore::Side(2, id);
    // Play-off fixtures left from an earlier tournament are not this one's until decided again.
    auto& store = KeyValueStore::Main();
    // ResetTournament clears these flags but leaves the T1_ and T2_ keys, so the flags tell
    // whether the stored sides count. Group sides need no flag, as the manager rewrites them
    // whenever its panel is enabled.
    const bool undecided = (id == 3 || id == 4) ? store.GetInt("semidecided", -1) < 0
                           : id == 5            ? store.GetInt("finalsdecided", -1) < 0
                                                : false;
    if (undecided) t1ID = t2ID = -1;
    auto show = [](int team, const Ref<Text>& name, const Ref<Image>& flag, const std::string& placeholder) {
        Team* t = team >= 0 && Teams::instance ? Teams::instance->TeamAt(team) : nullptr;
        if (name) name->SetText(t ? t->_teamName : placeholder);
        if (flag) {
            flag->sprite = t ? t->_flag : std::string();
            // No white flag for a side that is not known yet.
            flag->gameObject()->SetActive(t != nullptr);
        }
    };
    show(t1ID, t1NameText, flag1, placeholder1);
    show(t2ID, t2NameText, flag2, placeholder2);
    if (_infoText) _infoText->SetText(InfoLine());
    if (_btn) _btn->interactable = canplay;
    if (_playbtn) _playbtn->SetActive(canplay);
}
