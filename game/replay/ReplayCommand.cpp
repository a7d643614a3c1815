/*
 * Takes a match file through ReplayDriver and prints the report as text or JSON, with an optional
 * export of what the recorder heard on the way. Console logging is off during the replay and a
 * sink passes errors to stderr. An unreadable input returns before any log setting changes; a
 * failed export still prints the report but returns 1.
 */
#include "game/replay/ReplayCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/CricsheetWriter.h"
#include "game/replay/InningsRecorder.h"
#include "game/replay/ReplayDriver.h"
#include "game/scoring/ScoringFixture.h"

int RunReplay(const ReplayCommandOptions& opt) {
    const std::string& file = opt.file;
    const std::string& exportFile = opt.exportFile;
    const bool json = opt.json;
    std::string error;
    auto match = CricsheetReader::ReadFile(file, error);
    if (!match) {
        engine::Log::Error(error);
        return 1;
    }
    // The scene's own log lines would drown the cards; errors still reach stderr.
    const bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    const int sink = engine::Log::AddSink([](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", l.text.c_str());
    });

    // Declared outside the callback, which uses it by reference throughout the replay.
    std::unique_ptr<InningsRecorder> recorder;
    ReplayOptions options;
    if (!exportFile.empty()) {
        recorder = std::make_unique<InningsRecorder>();
        // Called once per innings, in file order, right after the innings started.
        options.onRig = [&, innings = size_t{0}](ScoringFixture& rig) mutable {
            // Follow comes first because BeginInnings reads the batting team from the engine being
            // followed.
            recorder->Follow(rig.scoring());
            recorder->BeginInnings(innings < match->innings.size() && match->innings[innings].superOver);
            ++innings;
        };
    }
    ReplayReport report = ReplayDriver::Run(*match, options);
    int rc = 0;
    if (recorder) {
        // Twenty overs when the file gives none, the same default the plan uses.
        CricsheetMatch out = recorder->ToMatch(match->overs.value_or(20));
        std::ofstream o(exportFile, std::ios::binary);
        o << CricsheetWriter::ToText(out) << "\n";
        // A failed open leaves the stream failed too, so this one test also covers a file that
        // could not be opened.
        if (!o) {
            std::fprintf(stderr, "%s: cannot be written\n", exportFile.c_str());
            rc = 1;
        }
    }
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(console);

    if (json)
        std::cout << report.ToJson().dump(2) << "\n";
    else
        std::cout << report.ToText();
    return rc;
}
