// A single-line text box: a press focuses it, typed text and backspace from
// the platform go to the focused one, and Enter, a press elsewhere or
// disabling it ends the edit with onEndEdit. Shows its text (plain, tags
// untouched) in textComponent with a caret while focused, and the
// placeholder object while empty and unfocused.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Component, public PointerHandler {
public:
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;  // code points; 0 for none
    bool interactable = true;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Cut to characterLimit; line breaks are dropped (one line only).
    void SetText(std::string value);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input, from the event system, while focused.
    void TypeText(std::string_view utf8);
    void Backspace();

    void OnEnable() override { Refresh(); }
    void OnDisable() override { DeactivateInputField(); }
    void OnPointerDown(const PointerEventData& e) override { ActivateInputField(); }

private:
    void Refresh();
    std::string _text;
    bool _focused = false;
};

}  // namespace engine
