#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The career statistics panel, refreshed from the store whenever it is shown.
class StatsManager : public engine::Component {
public:
    engine::Ref<engine::Text> mWonText, mLostText, mWinRateText, mFoursText, mSixesText, mWicketsText, mTotalScoreText,
        mHighestScoreText, mOversPlayedText;

    void OnEnable() override;
    // "3.2" for 20 balls.
    static std::string OversText(int balls);
    static float WinRate(float won, float lost);
    // Up to seven significant digits, whole numbers without a decimal point.
    static std::string Real(float v);
};
