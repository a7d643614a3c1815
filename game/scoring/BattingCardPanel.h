#pragma once
#include <utility>
#include <vector>

class BattingScorecard;

// What the batting scorecard shows: the full panel's rows and totals, the statistics box of an
// outgoing or incoming batsman, and the interface groups' state while the panel is up. Owned by
// the BattingScorecard, which keeps the figures and whose scene references it writes.
class BattingCardPanel {
public:
    explicit BattingCardPanel(BattingScorecard& owner) : c_(owner) {}

    // Every row from the records, the striker marked; then the totals line, overs, extras and rate.
    void ShowRows();
    void ShowTotals();
    void ShowStatsBox(int position);
    void Open();
    void Close();

private:
    BattingScorecard& c_;
    // (runs, balls) each row's strike rate was last shown for.
    std::vector<std::pair<int, int>> rateShown_;
};
