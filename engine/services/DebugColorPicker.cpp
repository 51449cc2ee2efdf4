/*
 * Builds a grid of tappable colour swatches with a preview above it and reports the colour picked.
 * Create works out each swatch's colour once with SwatchColor and stores a copy in that button's
 * listener. A tap goes through SetColor, which keeps the colour, repaints the preview and then
 * invokes onColorChanged.
 */
#include "engine/services/DebugColorPicker.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Hue in 0..1 around the wheel, value and saturation 0..1.
glm::vec4 FromHsv(float h, float s, float v) {
    // Each channel is a ramp over the hue wheel that mix clamps to 0..1. For h = 1/3: r = |2 - 3|
    // - 1 = 0, g = 2 - 0 = 2, clamped to 1, b = 2 - 2 = 0, which is pure green.
    const float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
    const float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
    const float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
    auto mix = [&](float c) { return v * (1.0f - s + s * std::fmin(std::fmax(c, 0.0f), 1.0f)); };
    return {mix(r), mix(g), mix(b), 1.0f};
}

constexpr float kPreviewShare = 0.18f;  // of the area's height, at the top

}  // namespace

glm::vec4 DebugColorPicker::SwatchColor(int column, int row) {
    if (row >= kShades) {
        // Dividing by kHues - 1 makes the greys reach both ends: column 0 is black, column 7 is
        // white. Hues divide by kHues instead, because hue 1 would repeat the red of hue 0.
        const float v = static_cast<float>(column) / (kHues - 1);
        return {v, v, v, 1.0f};
    }
    // Row 0 pale, the last shade deep and dark.
    static constexpr float kSaturation[kShades] = {0.35f, 0.65f, 0.9f, 0.9f};
    static constexpr float kValue[kShades] = {1.0f, 1.0f, 0.9f, 0.55f};
    return FromHsv(static_cast<float>(column) / kHues, kSaturation[row], kValue[row]);
}

DebugColorPicker& DebugColorPicker::Create(RectTransform& area) {
    World& w = area.world();
    auto& picker = area.gameObject().AddComponent<DebugColorPicker>();

    RectTransform& preview = RectTransform::Create(w, "Preview", &area);
    preview.SetAnchors({0.0f, 1.0f - kPreviewShare}, {1.0f, 1.0f});
    preview.SetSizeDelta({-20.0f, -20.0f});
    auto& previewImage = preview.gameObject().AddComponent<Image>();
    previewImage.raycastTarget = false;
    picker._preview = &previewImage;

    const int rows = kShades + 1;
    const float gridTop = 1.0f - kPreviewShare;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kHues; ++col) {
            RectTransform& sw =
                RectTransform::Create(w, "Swatch " + std::to_string(row) + "," + std::to_string(col), &area);
            const float x0 = static_cast<float>(col) / kHues, x1 = static_cast<float>(col + 1) / kHues;
            // Anchors count upwards, so row 0 ends up on top: with gridTop 0.82 and 5 rows it
            // spans 0.656 to 0.82, and the greys span 0 to 0.164.
            const float y1 = gridTop * (1.0f - static_cast<float>(row) / rows);
            const float y0 = gridTop * (1.0f - static_cast<float>(row + 1) / rows);
            sw.SetAnchors({x0, y0}, {x1, y1});
            sw.SetSizeDelta({-10.0f, -10.0f});
            const glm::vec4 c = SwatchColor(col, row);
            sw.gameObject().AddComponent<Image>().color = c;
            auto& button = sw.gameObject().AddComponent<Button>();
            // The swatch keeps its own colour; only the press darkens it.
            button.pressedColor = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
            button.onClick.AddListener(picker, [p = Ref<DebugColorPicker>(&picker), c] {
                if (auto* self = p.Get()) self->SetColor(c);
            });
        }
    }
    // Starts on white without an event, as nothing has been picked yet.
    picker.SetColor(glm::vec4(1.0f), false);
    return picker;
}

void DebugColorPicker::SetColor(glm::vec4 c, bool notify) {
    _color = c;
    if (auto* img = _preview.Get()) img->color = c;
    if (notify) onColorChanged.Invoke(c);
}

}  // namespace engine
