#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <memory>
#include <string>
#include <vector>

// The demo's broadcast-style score bar along the bottom of the screen: flags, team and score,
// overs, the batsmen and the bowler, and this over's balls as chips. Laid out on a 1920×1080
// reference scaled to the screen height (wide phones get more room at the sides).
class DemoScoreBar : public engine::Component {
public:
    std::string battingTeam = "NORTH";
    std::string bowlingTeam = "SOUTH";
    std::string score = "124/3";
    std::string overs = "14.2";
    std::string batsmen = "A. Rahman 54*   J. Okafor 31";
    std::string bowler = "D. Lindqvist 2/28";
    std::vector<std::string> thisOver{"1", "0", "4", "W", "", ""};
    engine::Vec4 teamColor{0.1f, 0.25f, 0.65f, 1.0f};

    // The bar's box on a screen of this size: x, y (top-left, pixels), width, height. It sits
    // 40 reference pixels from the left and bottom edges, 1500 wide at most.
    static engine::Vec4 Rect(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

    void Draw(engine::UiDrawList& list, int width, int height) const;

private:
    int overlay_ = 0;
    std::shared_ptr<engine::Font> font_;
    std::shared_ptr<engine::Texture> flagA_, flagB_;
};
