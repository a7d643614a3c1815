/*
 * Checks that a toggle group keeps its members consistent through clicks, changes from code and
 * destruction. Each test calls Build first, which makes three toggles in one group and runs a
 * frame so that the group can settle its starting state. Listeners write every reported change to
 * a shared journal, whose order shows which toggle changed first.
 */
#include "UiFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

class ToggleFixture : public UiTest {
protected:
    void Build(bool allowSwitchOff) {
        Canvas* canvas = MakeCanvas();
        group = canvas->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            // Centres 300 apart with a width of 100 never overlap, so a tap reaches one toggle
            // only.
            Image* img = MakeImage("T" + std::to_string(i), canvas, {0.5f, 0.5f}, {-300.0f + 300 * i, 0}, {100, 100});
            t[i] = img->gameObject()->AddComponent<Toggle>();
            Image* check = MakeImage("Check", img, {0.5f, 0.5f}, {0, 0}, {50, 50});
            t[i]->graphic = check;
            t[i]->SetGroup(group);
            t[i]->onValueChanged.AddListener([this, i](bool on) {
                journal.push_back(std::to_string(i) + (on ? "+" : "-"));
            });
        }
        runner.Step();
    }
    ToggleGroup* group = nullptr;
    Toggle* t[3] = {};
    // One entry per reported change, the toggle's index and its new state: "2+" means toggle 2
    // went on.
    std::vector<std::string> journal;
};

TEST_F(ToggleFixture, GroupStartsWithOneOnAndClicksSwitchExactlyOne) {
    Build(false);
    EXPECT_TRUE(t[0]->isOn());  // switched on silently at start
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(t[0]->graphic->enabled());
    EXPECT_FALSE(t[1]->graphic->enabled());

    Tap(Center(t[2]));
    EXPECT_EQ(journal, (std::vector<std::string>{"0-", "2+"}));  // the one switched off first
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[2]}));
    Tap(Center(t[2]));  // clicking the one that is on keeps it on
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ToggleFixture, GroupThatAllowsSwitchOffCanBeEmpty) {
    Build(true);
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap(Center(t[1]));
    Tap(Center(t[1]));
    EXPECT_EQ(journal, (std::vector<std::string>{"1+", "1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleFixture, DestroyedMemberLeavesTheGroup) {
    Build(false);
    // t[0] is the member that was on, so the group loses its active toggle here. The pointer must
    // not be used after this.
    Destroy(t[0]->gameObject());
    runner.Step();
    EXPECT_EQ(group->toggles().size(), 2u);
    t[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}
