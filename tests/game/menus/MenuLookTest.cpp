// The menus' shared look on the menu as the game builds it: a held button sinks and darkens and
// comes back when let go, whether or not its entrance has finished growing it; the menu's
// buttons are rounded cards and its full pages show the stadium backdrop.
#include "ModesFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/render/UiShapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuBackdrop.h"

TEST_F(ModesTest, AHeldButtonSinksAndDarkensAndComesBackWhenLetGo) {
    BootToMenu();
    struct Case {
        const char* button;
        int framesBeforePress;  // the play button grows into place over its first frames
    };
    for (const Case& c : {Case{"PlayBtn", 1}, Case{"SettingsBtn", 30}}) {
        Step(c.framesBeforePress);
        engine::GameObject* g = Find(c.button);
        ASSERT_NE(g, nullptr) << c.button;
        const engine::Vec3 before = g->transform().localScale();
        const engine::UiRect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
        auto& input = engine_->System<engine::InputSystem>();
        input.InjectPointerDown(r.center().x, r.center().y);
        Step(30);  // held past the play button's entrance
        auto* b = g->GetComponent<engine::Button>();
        EXPECT_TRUE(b->isPressed()) << c.button;
        EXPECT_LT(b->CurrentTint().r, 0.8f) << c.button;
        if (c.framesBeforePress > 20) EXPECT_LT(g->transform().localScale().x, before.x) << c.button << " did not sink";
        // Moved off before letting go, so the press does nothing else.
        input.InjectPointerMove(0, 0);
        input.InjectPointerUp(0, 0);
        Step(30);
        EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.0f) << c.button << " did not come back";
        EXPECT_FALSE(b->isPressed());
    }
    auto* settings = Find("SettingsBtn")->GetComponent<engine::Image>();
    EXPECT_EQ(settings->sprite, engine::UiShapes::kRounded);
    EXPECT_EQ(settings->type, engine::ImageType::Sliced);
    engine::GameObject* backdrop = Find("Backdrop");
    ASSERT_TRUE(backdrop && backdrop->activeInHierarchy()) << "the menu shows no backdrop";
    EXPECT_EQ(backdrop->GetComponent<engine::Image>()->sprite, MenuBackdrop::kSprite);
    EXPECT_FALSE(backdrop->GetComponent<engine::Image>()->raycastTarget) << "the picture would take the presses";
}
