/*
 * Paints the chip for one delivery and builds the prefab and sprites such chips are made from.
 * RegisterPrefab registers the two sprites, then a builder that creates border and label and hands
 * them to the component; UpdateUI later turns a ball record into a label, a colour and, for an
 * open chip, the edge-only sprite.
 */
#include "game/scoring/BallImg.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BallData.h"

namespace {
// Deep enough that the chip's white label reads on it (4.5:1 or better).
const engine::Color kRed{0.8f, 0, 0, 1};
}

// The first matching branch wins, so the order is a ranking: a no-ball hides any wicket on it, and
// a run-out on an untouched wide still reads "WD".
void BallImg::UpdateUI(const BallData& b) {
    using namespace scoring_ui;
    auto labelColor = [&](const engine::Color& c) {
        if (CurrentBallTxt) CurrentBallTxt->color = c;
    };
    // An open chip is only its edge: its label stands on the dark score bar behind it.
    if (b._noBall) {
        SetSprite(BorderImg, Unfilled);
        labelColor(engine::Color::White());
        // The boundary already carries the no-ball run: a no-ball hit for four reads "4  NB".
        SetText(CurrentBallTxt, std::to_string(b._ScoreToAdd - (b.hitbyBoundry ? 1 : 0)) + "  NB");
    } else if (b.hitByWicket || b.ballcaught) {
        SetColor(BorderImg, kRed);
        SetText(CurrentBallTxt, "W");
    } else if (b.LegBeforeWicket) {
        SetColor(BorderImg, kRed);
        SetText(CurrentBallTxt, "LBW");
    } else if (b._wideball && !b.hitbyBat) {
        // A wide that the bat touched is not shown as one and falls through to the later branches;
        // the batting card draws the same line.
        SetColor(BorderImg, BlueColor);
        SetText(CurrentBallTxt, "WD");
    } else if (b.runOut) {
        SetColor(BorderImg, kRed);
        SetText(CurrentBallTxt, "W");
    } else if (b.hitbyBoundry && b._ScoreToAdd == 6) {
        SetColor(BorderImg, BlueColor);
        SetText(CurrentBallTxt, "6");
    } else if (b.hitbyBoundry && b._ScoreToAdd == 4) {
        SetColor(BorderImg, BlueColor);
        SetText(CurrentBallTxt, "4");
    } else {
        SetSprite(BorderImg, Unfilled);
        labelColor(engine::Color::White());
        // Two runs run with nothing in `_ScoreToAdd` show "2" and a dot ball shows "0", while a
        // `_ScoreToAdd` above 3 is shown as it stands.
        int shown = (b.runningScore >= 1 && b._ScoreToAdd <= 3) ? b.runningScore : b._ScoreToAdd;
        SetText(CurrentBallTxt, std::to_string(shown));
    }
}

// The names registered here must match those RegisterPrefab puts into Filled and Unfilled.
void BallImg::RegisterSprites() {
    // Drawn in code, white to take the chip's colour: a filled chip, and an open one (its edge).
    auto& lib = engine::AssetLibrary::Instance();
    lib.RegisterSprite("chip_filled", engine::TextureFactory::Solid({1, 1, 1, 1}));
    constexpr int kSize = 24, kEdge = 3;
    auto open = std::make_shared<engine::Texture>(kSize, kSize, glm::u8vec4(255, 255, 255, 0));
    // Pixels 0 to 2 and 21 to 23 on each axis become opaque, leaving a clear square of 18 by 18 in
    // the middle.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x < kEdge || y < kEdge || x >= kSize - kEdge || y >= kSize - kEdge) open->SetPixel(x, y, glm::u8vec4(255));
    lib.RegisterSprite("chip_unfilled", open);
}

void BallImg::RegisterPrefab(const std::string& name) {
    RegisterSprites();
    // The builder captures nothing, so it stays valid however long after this call it is run.
    engine::Prefabs::Register(name, [](engine::GameObject& root) {
        engine::RectTransform::Of(root).sizeDelta = {70, 60};
        auto* border = root.AddComponent<engine::Image>();
        auto* labelObject = engine::GameObject::Create("Label", &root.transform());
        engine::RectTransform::Of(*labelObject).Stretch();
        auto* label = labelObject->AddComponent<engine::Text>();
        label->fontSize = 26;
        label->alignment = engine::TextAnchor::MiddleCenter;
        // Keeps a long label such as "4  NB" on one line instead of wrapping it inside the chip.
        label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        label->raycastTarget = false;
        auto* chip = root.AddComponent<BallImg>();
        chip->BorderImg = border;
        chip->CurrentBallTxt = label;
        chip->Filled = "chip_filled";
        chip->Unfilled = "chip_unfilled";
    });
}
