/*
 * Text and keys are injected into a focused field, and the stored text, the shown text, the
 * placeholder and the two events are compared. The fixture builds a field capped at 8 characters
 * with a button well away from it, and records what the events pass in changes and ends. Tests
 * that type begin by tapping the field to give it focus, except where they prove that typing
 * without focus is ignored.
 */
#include "UiFixture.h"

#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"

using namespace engine;

class InputFieldFixture : public UiTest {
protected:
    InputFieldFixture() {
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("NameField", canvas, {0.5f, 0.5f}, {0, 200}, {600, 80});
        field = box->gameObject()->AddComponent<InputField>();
        auto* label = GameObject::Create("Text", &box->transform());
        RectTransform::Of(*label).Stretch();
        shown = label->AddComponent<Text>();
        field->textComponent = shown;
        auto* hint = GameObject::Create("Placeholder", &box->transform());
        RectTransform::Of(*hint).Stretch();
        placeholder = hint->AddComponent<Text>();
        placeholder->text = "Enter name";
        field->placeholder = placeholder;
        field->characterLimit = 8;
        // Each vector gets one entry per event, so its size shows how often the event fired as
        // well as with what text.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        elsewhere = MakeButton("Elsewhere", canvas, {0.5f, 0.5f}, {0, -300}, {200, 100}, &elsewhereClicks);
        runner.Step();
    }
    void Type(const std::string& s) {
        // The whole string arrives as one injection, which is why a batch of several characters
        // yields a single entry in changes.
        input().InjectText(s);
        runner.Step();
    }
    void Press(KeyCode k) {
        // Down and up are queued together and two frames are run, so the key is no longer held
        // when the next Press starts.
        input().InjectKey(k, true);
        input().InjectKey(k, false);
        runner.Step(2);
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    Button* elsewhere = nullptr;
    int elsewhereClicks = 0;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldFixture, TypingNeedsFocusAndIsShownVerbatimUpToTheCap) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Tap(Center(field));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui().focusedInputField(), field);
    Type("<b>Al");
    // The first batch used 5 of the 8 places. The accented letter, x and < fill the other three,
    // the newline and tab take none, and "/b>" is cut off. The result is 8 characters but 9 bytes.
    Type("\xC3\xA9x\n\t</b>");  // control characters dropped; the cap counts characters
    EXPECT_EQ(field->text(), "<b>Al\xC3\xA9x<");
    EXPECT_EQ(shown->text, field->text());
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>Al", "<b>Al\xC3\xA9x<"}));
    Type("more");  // full: nothing changes, nothing fires
    EXPECT_EQ(changes.size(), 2u);

    // The three presses remove <, then x, then the accented letter.
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "<b>Al");  // the two-byte character went whole
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"<b>Al"}));
}

TEST_F(InputFieldFixture, PressElsewhereEndsTheEditAndStillClicks) {
    Tap(Center(field));
    Type("Sam");
    // One tap does both jobs: it takes the focus away, which fires onEndEdit, and it still counts
    // as a click on the button.
    Tap(Center(elsewhere));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Sam"}));
    EXPECT_EQ(elsewhereClicks, 1);
}

TEST_F(InputFieldFixture, TextFromCodeIsCappedCleanedAndSilent) {
    // The first eight characters fill the cap. The text component is updated at once, with no
    // frame run, and onValueChanged stays quiet.
    field->SetText("Christopher\nJones");
    EXPECT_EQ(field->text(), "Christop");
    EXPECT_EQ(shown->text, "Christop");
    EXPECT_TRUE(changes.empty());
    // A limit of 0 falls back to kMaxCharacters, so the 1000 characters are cut to that number.
    field->characterLimit = 0;  // never unbounded
    field->SetText(std::string(1000, 'x'));
    EXPECT_EQ(field->text().size(), size_t(InputField::kMaxCharacters));
}

TEST_F(InputFieldFixture, HidingTheFocusedFieldEndsTheEdit) {
    Tap(Center(field));
    Type("Ravi");
    // No frame is run before the checks, so the edit must end and the focus be released within
    // SetActive itself.
    field->gameObject()->SetActive(false);
    EXPECT_EQ(ends, (std::vector<std::string>{"Ravi"}));
    EXPECT_EQ(ui().focusedInputField(), nullptr);
}
