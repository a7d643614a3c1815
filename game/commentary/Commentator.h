#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/commentary/Commentry.h"

namespace engine {
class AudioSource;
}

// The match's spoken commentary. Each operation plays one random clip of its event's list in the
// language chosen on the settings screen, on one source: a new line cuts off the one before. The
// language is read once, when the commentator is created, so a change takes effect at the next
// match. `spoken` keeps the operations called, in order, so a match can be checked line by line.
class Commentator : public engine::Component {
public:
    static inline engine::Ref<Commentator> _instance;
    // Index of the language in use into _commentry.
    static inline int32_t _commentryId = 1;

    engine::AudioSource* _ac = nullptr;
    std::vector<Commentry> _commentry;
    std::vector<std::string> spoken;

    Commentator() = default;
    // With the clip sets by language.
    explicit Commentator(std::vector<Commentry> sets) : _commentry(std::move(sets)) {}
    // Speaking from the shared library (the match scene's): only the chosen language is asked
    // for, and one still on its way when the match starts speaks from the first line after it
    // arrived.
    struct FromLibrary {};
    explicit Commentator(FromLibrary);

    // Takes the audio source on its own object and reads the stored language.
    void Awake() override;

    void SayFour() { Say("SayFour", &Commentry::_four); }
    void SaySix() { Say("SaySix", &Commentry::_six); }
    void SayBowled() { Say("SayBowled", &Commentry::_out); }
    void SayCatch() { Say("SayCatch", &Commentry::_catch); }
    void SayLBW() { Say("SayLBW", &Commentry::_lbw); }
    void SayNewBatsman() { Say("SayNewBatsman", &Commentry::_newBatsman); }
    void SayStartingLines() { Say("SayStartingLines", &Commentry::_matchStarting); }
    void SayRun() { Say("SayRun", &Commentry::_run); }
    void Say2ndInnings() { Say("Say2ndInnings", &Commentry::_Inning2Intro); }
    void MatchWin() { Say("MatchWin", &Commentry::_matchWin); }
    void MatchLoose() { Say("MatchLoose", &Commentry::_matchLoose); }
    void BallMiss() { Say("BallMiss", &Commentry::_ballMiss); }
    void WideBall() { Say("WideBall", &Commentry::_wideBall); }
    void NoBall() { Say("NoBall", &Commentry::_noBall); }
    void TossStart() { Say("TossStart", &Commentry::_tossStart); }
    void HeadsCall() { Say("HeadsCall", &Commentry::_headsCall); }
    void TailsCall() { Say("TailsCall", &Commentry::_tailsCall); }
    void BatFirst() { Say("BatFirst", &Commentry::_batFirst); }
    void BallFirst() { Say("BallFirst", &Commentry::_bowlFirst); }
    void GotTails() { Say("GotTails", &Commentry::_gotTails); }
    void GotHeads() { Say("GotHeads", &Commentry::_gotHeads); }
    void SayrunOut() { Say("SayrunOut", &Commentry::_runout); }
    void SayNotOut() { Say("SayNotOut", &Commentry::_notOut); }

    // The stored language, range-checked against the clip sets this commentator holds.
    static int32_t ReadLanguage(size_t languages);

private:
    void Say(std::string_view operation, Commentry::Clips Commentry::*list);
    // Takes the chosen language's set from the library once it is there.
    void PickUp();
    bool pickingUp_ = false;
};
