/*
 * Holds the text of a one-line field and its focus state. Typing and backspace build a new string
 * and hand it to SetText, which filters it, stores it and announces a real change. Focus is
 * recorded both here and in the event system, so activating and deactivating update the two
 * together. Refresh then copies the state to the visible objects.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetText(std::string value) {
    std::string clean;
    size_t count = 0;
    for (char32_t cp : DecodeUtf8(value)) {
        if (cp == U'\n' || cp == U'\r') continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        AppendUtf8(clean, cp);
        ++count;
    }
    // Compared after filtering, so typing past the limit raises no event.
    if (clean == _text) return;
    _text = std::move(clean);
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (_focused || !interactable || !isActiveAndEnabled() || !CanvasGroup::InteractableAt(transform())) return;
    _focused = true;
    world().GetSystem<EventSystem>().SetFocus(this);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first, so a nested call returns at once and onEndEdit fires once per edit.
    _focused = false;
    // Focus may already belong to another field, which must keep it.
    if (auto* es = world().FindSystem<EventSystem>(); es && es->focused() == this) es->SetFocus(nullptr);
    Refresh();
    // An edit cut short by destruction tells no one: the listeners may be going too.
    if (!IsDestroying() && !gameObject().IsDestroying()) onEndEdit.Invoke(_text);
}

void InputField::TypeText(std::string_view utf8) {
    if (_focused) SetText(_text + std::string(utf8));
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) return;
    // Removes a whole code point: "é" takes two bytes in UTF-8, and cutting one would leave broken
    // text.
    std::u32string cps = DecodeUtf8(_text);
    cps.pop_back();
    std::string out;
    for (char32_t cp : cps) AppendUtf8(out, cp);
    SetText(out);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        // The caret exists only in the displayed string, never in _text.
        t->SetText(_focused ? _text + "|" : _text);
    }
    if (GameObject* p = placeholder.Get()) p->SetActive(_text.empty() && !_focused);
}

}  // namespace engine
