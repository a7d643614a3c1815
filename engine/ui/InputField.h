#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A single-line text entry. A press focuses it (the platform shows its on-screen keyboard while
// a field is focused); typed characters are appended up to characterLimit characters, Backspace
// removes the last one, Return or a press elsewhere ends the edit. The text is shown verbatim in
// textComponent (never parsed as markup); placeholder shows while the text is empty.
//
// onValueChanged fires for each typed change and onEndEdit once when an edit ends. Setting the
// text from code fires neither (it is still capped).
class InputField : public Selectable {
public:
    static constexpr int kMaxCharacters = 256;

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    // Characters, not bytes. Values outside 1..kMaxCharacters use kMaxCharacters: player text is
    // never unbounded.
    int characterLimit = 24;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, delivered by the UI system while focused.
    void ReceiveText(std::string_view typed);
    void Backspace();

    void OnPointerDown(const PointerEventData&) override { ActivateInputField(); }
    void Start() override { Refresh(); }
    void OnDisable() override;

    int EffectiveLimit() const;

private:
    friend class UiSystem;
    void EndEdit();  // called by the UI system when focus leaves
    void Refresh();
    std::string text_;
};

} // namespace engine
