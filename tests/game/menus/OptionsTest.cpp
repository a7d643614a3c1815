// The options box: volumes in dB on the mixer, quality levels on the renderer, the commentary
// language, what survives a scene load, and stored values that cannot be trusted.
#include "ModesFixture.h"

#include <cmath>
#include <limits>

#include "engine/core/AssetPacks.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/Text.h"
#include "game/commentary/Commentator.h"
#include "game/commentary/CommentryLibrary.h"
#include "game/menus/CommentrySettings.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/OptionsMenu.h"
#include "engine/audio/AudioSource.h"
#include "game/menus/MenuClicks.h"
#include "game/match/FirstMatchTutorial.h"

namespace {
float Db(const char* p) {
    float v = 1e9f;
    engine::AudioMixer::Main().GetFloat(p, v);
    return v;
}
bool On(const std::string& toggle) { return engine::GameObject::Find(toggle)->GetComponent<engine::Toggle>()->isOn(); }
} // namespace

TEST_F(ModesTest, FreshInstallAppliesThreeQuarterVolumesAndTheMiddleQuality) {
    BootToMenu();
    EXPECT_FALSE(Shown("SettingsBox")) << "the options box hides itself once it applied the settings";
    EXPECT_NEAR(Db("MusicVol"), -2.4988f, 1e-3);
    EXPECT_NEAR(Db("SfxVol"), -2.4988f, 1e-3);
    EXPECT_EQ(engine::Quality::Level(), 2);
    Tap("SettingsBtn");
    EXPECT_EQ(TextOf("MusicSliderValue"), "75 %");
    EXPECT_EQ(TextOf("SfxSliderValue"), "75 %");
    EXPECT_TRUE(On("QualityMed"));
    EXPECT_FALSE(On("QualityLow"));
    // Loading the stored values into the controls ran none of their handlers: nothing was written.
    EXPECT_FALSE(store().HasKey("MusicVolume"));
    EXPECT_FALSE(store().HasKey("Quality"));
}

TEST_F(ModesTest, StoredQualityOneLightsTheMiddleToggleAndAppliesLevelOne) {
    store().SetInt("Quality", 1);
    BootToMenu();
    EXPECT_EQ(engine::Quality::Level(), 1);
    Tap("SettingsBtn");
    EXPECT_TRUE(On("QualityMed"));
    EXPECT_EQ(engine_->System<engine::RenderSystem>().lowDetailPixels, GraphicsQuality::Profile(1).lowDetailPixels);
}

struct VolumeCase {
    const char* name;
    float stored;
    float expectedSlider;
    bool error;
};

class StoredVolumes : public ModesTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(StoredVolumes, NonPositiveOrBrokenVolumesClampToTheSliderMinimum) {
    if (std::isnan(GetParam().stored)) {
        // The store refuses NaN itself; a broken value can still come as the wrong type.
        store().SetString("MusicVolume", "loud");
    } else {
        store().SetFloat("MusicVolume", GetParam().stored);
    }
    BootToMenu();
    Tap("SettingsBtn");
    auto* slider = Find("MusicSlider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), GetParam().expectedSlider);
    const float db = Db("MusicVol");
    EXPECT_TRUE(std::isfinite(db));
    EXPECT_NEAR(db, 20.0f * std::log10(GetParam().expectedSlider), 1e-3);
    EXPECT_EQ(LogHas("below the slider's range"), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Volumes, StoredVolumes,
                         ::testing::Values(VolumeCase{"Zero", 0.0f, OptionsMenu::kSliderMin, true},
                                           VolumeCase{"Negative", -3.0f, OptionsMenu::kSliderMin, true},
                                           VolumeCase{"Infinite", -std::numeric_limits<float>::infinity(),
                                                      OptionsMenu::kSliderMin, true},
                                           VolumeCase{"WrongType", std::nanf(""), 0.75f, false},
                                           VolumeCase{"Half", 0.5f, 0.5f, false},
                                           VolumeCase{"AboveOne", 3.0f, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModesTest, DraggingTheMusicSliderStoresItAndSetsTheMixerInDecibels) {
    BootToMenu();
    Tap("SettingsBtn");
    Tap("MusicSlider");  // the middle of the bar
    const float v = store().GetFloat("MusicVolume", -1);
    EXPECT_NEAR(v, 0.5f, 0.02f);
    EXPECT_NEAR(Db("MusicVol"), 20.0f * std::log10(v), 1e-3);
    EXPECT_EQ(TextOf("MusicSliderValue"), std::to_string(static_cast<int>(v * 100)) + " %");
    EXPECT_NEAR(Db("SfxVol"), -2.4988f, 1e-3) << "the effects level moved with the music";
}

TEST_F(ModesTest, QualityToggleChangesTheRendererAndPersistsAcrossASceneLoad) {
    BootToMenu();
    Tap("SettingsBtn");
    Tap("QualityLow");
    EXPECT_EQ(store().GetInt("Quality", -1), OptionsMenu::kLowLevel);
    EXPECT_EQ(engine::Quality::Level(), OptionsMenu::kLowLevel);
    auto& rs = engine_->System<engine::RenderSystem>();
    EXPECT_EQ(rs.lowDetailPixels, GraphicsQuality::Profile(0).lowDetailPixels);
    EXPECT_EQ(rs.maxSceneHeight, GraphicsQuality::Profile(0).maxSceneHeight);
    EXPECT_EQ(rs.maxScreenHeight, GraphicsQuality::Profile(0).maxScreenHeight);
    Tap("MusicSlider");
    const float music = Db("MusicVol");
    // Another scene and back: the levels stay, and the renderer keeps the chosen level's settings.
    Tap("OptionsCloseBtn");
    Tap("PlayBtn");
    Tap("PracticeBtn");
    Tap("TeamNextBtn");
    Tap("BattingPracticeBtn");
    ASSERT_TRUE(RunUntilScene(3));
    Step(2);
    EXPECT_EQ(engine::Quality::Level(), OptionsMenu::kLowLevel);
    EXPECT_EQ(rs.lowDetailPixels, GraphicsQuality::Profile(0).lowDetailPixels);
    EXPECT_FLOAT_EQ(Db("MusicVol"), music);
    Tap("HomeBtn");
    ASSERT_TRUE(RunUntilScene(1));
    Step(2);
    EXPECT_EQ(engine::Quality::Level(), OptionsMenu::kLowLevel);
    EXPECT_FLOAT_EQ(Db("MusicVol"), music);
    Tap("SettingsBtn");
    EXPECT_TRUE(On("QualityLow"));
}

TEST(GraphicsQualityTable, EveryLevelChangesWhatTheRendererDrawsAndHigherIsNeverCheaper) {
    for (int level = 1; level < engine::Quality::Count(); ++level) {
        const QualityProfile& lo = GraphicsQuality::Profile(level - 1);
        const QualityProfile& hi = GraphicsQuality::Profile(level);
        EXPECT_TRUE(lo.lowDetailPixels != hi.lowDetailPixels || lo.batchCharacters != hi.batchCharacters) << level;
        EXPECT_LE(lo.crowdDensity, hi.crowdDensity);
        EXPECT_LT(lo.particleScale, hi.particleScale);
        EXPECT_LT(lo.drawDistance, hi.drawDistance);
        // A lower level never draws the scene taller (0: uncapped, the most).
        EXPECT_GT(lo.maxSceneHeight, 0) << level;
        EXPECT_TRUE(hi.maxSceneHeight == 0 || hi.maxSceneHeight > lo.maxSceneHeight) << level;
        // Nor a browser's whole drawing, which is never lower than its scene.
        EXPECT_GT(lo.maxScreenHeight, 0) << level;
        EXPECT_TRUE(hi.maxScreenHeight == 0 || hi.maxScreenHeight >= lo.maxScreenHeight) << level;
        EXPECT_GE(lo.maxScreenHeight, lo.maxSceneHeight) << level;
    }
}

TEST_F(ModesTest, BadStoredQualityFallsBackToTheMiddleLevel) {
    store().SetInt("Quality", 9);
    BootToMenu();
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_TRUE(LogHas("\"Quality\" is out of range"));
}

TEST_F(ModesTest, CommentaryLanguageIsStoredAndABadStoredValueIsNotTrusted) {
    BootToMenu();
    Tap("SettingsBtn");
    Tap("Language1");
    EXPECT_EQ(store().GetInt("commentryId", -1), 1);
    EXPECT_EQ(CommentrySettings::Current(), 1);
    store().SetInt("commentryId", 7);
    EXPECT_EQ(CommentrySettings::Current(), CommentryLibrary::kDefaultLanguage);
    EXPECT_TRUE(LogHas("\"commentryId\" is out of range"));
}

namespace {
// The language button of the options box whose label reads `label`.
engine::GameObject* LanguageButton(const std::string& label) {
    for (int i = 0; i < CommentryLibrary::kLanguages; ++i) {
        auto* b = engine::GameObject::Find("Language" + std::to_string(i));
        auto* t = b ? b->GetComponentInChildren<engine::Text>() : nullptr;
        if (t && t->text == label) return b;
    }
    return nullptr;
}
} // namespace

// The clip folders hold Hindi as set 0 and English as set 1: a button must store the set its label
// names, and the match's commentator must then speak from that set.
TEST_F(ModesTest, EachCommentaryButtonSelectsTheClipSetItNames) {
    struct Case {
        const char* label;
        int clipSet;
    };
    BootToMenu();
    Tap("SettingsBtn");
    auto* settings = Find("SettingsBox")->GetComponentInChildren<CommentrySettings>();
    ASSERT_NE(settings, nullptr);
    for (const Case c : {Case{"English", 1}, Case{"Hindi", 0}}) {
        engine::GameObject* button = LanguageButton(c.label);
        ASSERT_NE(button, nullptr) << "no commentary button reads " << c.label;
        Tap(button->name);
        EXPECT_EQ(store().GetInt("commentryId", -1), c.clipSet) << c.label;
        // Only the pressed button is lit, and every caption reads on its button.
        for (int i = 0; i < CommentryLibrary::kLanguages; ++i) {
            engine::Image* b = settings->languageBtns[size_t(i)].Get();
            EXPECT_EQ(b->color == settings->selected, i == c.clipSet) << c.label << " " << i;
            EXPECT_GE(engine::ScreenCheck::Contrast(b->gameObject()->GetComponentInChildren<engine::Text>()->color, b->color), 4.5f)
                << c.label << " " << i;
        }
        EXPECT_EQ(Commentator::ReadLanguage(size_t(CommentryLibrary::kLanguages)), c.clipSet)
            << "the match would speak another language than " << c.label;
    }
}

// Nothing stored: the options light the language the match will speak.
TEST_F(ModesTest, AFreshInstallLightsTheLanguageTheMatchSpeaks) {
    BootToMenu();
    Tap("SettingsBtn");
    auto* settings = Find("SettingsBox")->GetComponentInChildren<CommentrySettings>();
    ASSERT_NE(settings, nullptr);
    const int spoken = Commentator::ReadLanguage(size_t(CommentryLibrary::kLanguages));
    EXPECT_EQ(CommentrySettings::Current(), spoken);
    engine::GameObject* lit = nullptr;
    for (int i = 0; i < CommentryLibrary::kLanguages; ++i)
        if (settings->languageBtns[size_t(i)]->color == settings->selected) lit = settings->languageBtns[size_t(i)]->gameObject();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit, LanguageButton("English"));
    EXPECT_EQ(spoken, 1);
    EXPECT_FALSE(store().HasKey("commentryId")) << "showing the options wrote the language";
}

// Where the commentary's languages are fetched apart (the browser build), the menus ask for the
// chosen one alone, and a language chosen in the options is asked for at once.
TEST_F(ModesTest, TheMenusFetchTheChosenCommentaryAndTheOptionsTheNewlyChosenOne) {
    std::vector<std::string> requested;
    engine::AssetPacks::Reset();
    engine::AssetPacks::SetFetcher([&](const std::string& name) { requested.push_back(name); });
    store().SetInt("commentryId", 0);
    BootToMenu();
    EXPECT_EQ(requested, std::vector<std::string>{"commentary-0"});
    Tap("SettingsBtn");
    Tap("Language1");
    EXPECT_EQ(requested, (std::vector<std::string>{"commentary-0", "commentary-1"}));
    engine::AssetPacks::Reset();
}

// The first match's tips, once learnt, come back from the options.
TEST_F(ModesTest, TheTipsCanBeShownAgainFromTheOptions) {
    BootToMenu();
    for (const auto& prompt : FirstMatchTutorial::Prompts()) store().SetInt(prompt.key, 1);
    Tap("SettingsBtn");
    Tap("TipsAgainBtn");
    for (const auto& prompt : FirstMatchTutorial::Prompts()) EXPECT_FALSE(FirstMatchTutorial::Done(prompt.step)) << prompt.key;
}

// The menus tick on every press of a control, and only then.
TEST_F(ModesTest, EveryPressOnAControlClicks) {
    BootToMenu();
    engine::GameObject* menu = Find("MenuCanvas");
    ASSERT_NE(menu, nullptr);
    auto* clicks = menu->GetComponent<MenuClicks>();
    ASSERT_NE(clicks, nullptr);
    ASSERT_TRUE(clicks->click && clicks->source);
    const int before = clicks->clicks;
    Tap("SettingsBtn");
    EXPECT_EQ(clicks->clicks, before + 1);
    // A press on the options' backdrop, away from every control, is silent.
    auto& input = engine_->System<engine::InputSystem>();
    input.InjectPointerDown(40, 40);
    input.InjectPointerUp(40, 40);
    Step(3);
    EXPECT_EQ(clicks->clicks, before + 1);
    Tap("OptionsCloseBtn");
    EXPECT_EQ(clicks->clicks, before + 2);
}
