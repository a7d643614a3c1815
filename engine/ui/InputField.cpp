/*
 * Holds the entered text and mirrors it into the display and placeholder. Text set from code and
 * typed text pass the same control-character filter and length cap, but only typing and Backspace
 * report a change. Focus is not stored here: the UI system owns it, and the field asks or tells
 * that system.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

int InputField::EffectiveLimit() const {
    return characterLimit >= 1 && characterLimit <= kMaxCharacters ? characterLimit : kMaxCharacters;
}

void InputField::SetText(std::string_view value) {
    std::string clean;
    // Drops control bytes such as newlines and tabs; bytes of multi-byte UTF-8 characters are 0x80
    // or above and pass through.
    for (unsigned char c : value)
        if (c >= 0x20 && c != 0x7F) clean.push_back(static_cast<char>(c));
    text_ = Utf8::Truncate(clean, size_t(EffectiveLimit()));
    Refresh();
}

bool InputField::isFocused() const {
    Engine* e = Engine::Current();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    return ui && ui->focusedInputField() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (Engine* e = Engine::Current()) e->System<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // isFocused() has just shown that both the engine and the UI system exist, so neither pointer
    // is checked again.
    Engine::Current()->FindSystem<UiSystem>()->SetFocus(nullptr);
}

void InputField::ReceiveText(std::string_view typed) {
    const size_t limit = size_t(EffectiveLimit());
    std::string next = text_;
    for (unsigned char c : typed) {
        if (c < 0x20 || c == 0x7F) continue;
        next.push_back(static_cast<char>(c));
    }
    next = Utf8::Truncate(next, limit);
    // Typing into a full field, or only control characters, changes nothing and so fires no event.
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    Utf8::PopBack(text_);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::EndEdit() {
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Gives up focus so a disabled field does not go on receiving typed text.
    DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

} // namespace engine
