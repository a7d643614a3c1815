#pragma once
class BallData;
class BattingScorecard;
class ScoreCardManager;
class Team;

// What the score bar shows, written from the figures the scoring engine hands over: the totals,
// the batsmen at the crease, the chase line, the speed readout, the this-over chips and the
// challenge progress line. Owned by the ScoreCardManager, whose scene references it writes.
class ScoreBarTexts {
public:
    explicit ScoreBarTexts(ScoreCardManager& owner) : m_(owner) {}

    void ShowTotals(int score, int wickets, int overs, int balls, int tOvers);
    // The two batsmen's lines with the striker marked, when both stand in the card's records.
    void ShowBatsmen(const BattingScorecard& card);
    void ShowTarget(int need, int ballsLeft);
    void ShowSpeed(float kmph);
    // The batting side's flag and name; for a chase its flag on the target box too.
    void ShowInningsStart(const Team* team, bool chasing);
    // One chip for the delivery, after the ones already in the strip.
    void AddChip(BallData& ball);
    void ClearChips();
    void ShowChallengeProgress();

private:
    ScoreCardManager& m_;
};
