#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// One language's commentary: a list of clips per match event. Any list may be empty (that event
// is then silent). Loaded by CommentryLibrary; the commentator picks one clip of a list at random.
struct Commentry {
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    Clips _four, _six, _out, _catch, _lbw, _newBatsman, _matchStarting, _run, _Inning2Intro, _matchWin,
        _matchLoose, _ballMiss, _wideBall, _noBall, _tossStart, _headsCall, _tailsCall, _batFirst, _bowlFirst,
        _gotTails, _gotHeads, _runout, _notOut;

    // Every list with the name its clips are stored under (the field's name without the underscore).
    struct List {
        std::string_view name;
        Clips Commentry::*clips;
    };
    static constexpr std::array<List, 23> kLists{{
        {"four", &Commentry::_four},
        {"six", &Commentry::_six},
        {"out", &Commentry::_out},
        {"catch", &Commentry::_catch},
        {"lbw", &Commentry::_lbw},
        {"newBatsman", &Commentry::_newBatsman},
        {"matchStarting", &Commentry::_matchStarting},
        {"run", &Commentry::_run},
        {"Inning2Intro", &Commentry::_Inning2Intro},
        {"matchWin", &Commentry::_matchWin},
        {"matchLoose", &Commentry::_matchLoose},
        {"ballMiss", &Commentry::_ballMiss},
        {"wideBall", &Commentry::_wideBall},
        {"noBall", &Commentry::_noBall},
        {"tossStart", &Commentry::_tossStart},
        {"headsCall", &Commentry::_headsCall},
        {"tailsCall", &Commentry::_tailsCall},
        {"batFirst", &Commentry::_batFirst},
        {"bowlFirst", &Commentry::_bowlFirst},
        {"gotTails", &Commentry::_gotTails},
        {"gotHeads", &Commentry::_gotHeads},
        {"runout", &Commentry::_runout},
        {"notOut", &Commentry::_notOut},
    }};
};
