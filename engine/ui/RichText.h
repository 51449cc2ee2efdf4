// The rich tags of UI labels, read into runs of one style each:
//   <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> ... </color>
//   <size=N> (canvas units), <size=+N>, <size=-N>, <size=N%> ... </size>
//   <sprite=N> (an inline icon), <br> and '\n' (line breaks)
// Tag names are case-blind. Anything else that looks like a tag — unknown
// names, bad values, a '<' without its '>' — is shown as written, so a typo
// shows on screen instead of taking text away. A closing tag with nothing open
// is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Text runs
    int sprite = -1;   // the N of <sprite=N>
    glm::vec4 color{1.0f};
    float size = 0.0f;  // canvas units
    bool operator==(const TextRun&) const = default;
};

// A tag's colour keeps the label's own opacity: its alpha is multiplied by
// baseColor's, so fading a label fades its coloured words too. Neighbouring
// text of one style comes out as one run.
std::vector<TextRun> ParseRichText(std::string_view text, const glm::vec4& baseColor, float baseSize);

// Code points of UTF-8 text; a broken byte sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
