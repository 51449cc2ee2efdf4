/*
 * Builds the shared frame of an offer in two steps: OfferPanel lays out a canvas, a safe area and
 * the white body inside it, and OfferRibbon then hangs a titled ribbon on that body. The returned
 * group sets the opacity of the body with all that is put on it.
 */
#include "content/ui/Offers.h"

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "content/town/HudMotion.h"

namespace content {

namespace {
constexpr int kOfferSortingOrder = 30;  // over the panels, under the settings window
constexpr float kOfferPlaneDistance = 1.0f;
constexpr float kRibbonHeight = 130.0f;
constexpr float kTitleInset = 20.0f;  // from each end of the ribbon
constexpr float kTitleHeight = 110.0f;
}  // namespace

OfferBody OfferPanel(engine::GameObject& root, glm::vec2 pos, glm::vec2 size) {
    engine::RectTransform& top = ScreenCanvas(root, kOfferSortingOrder, kOfferPlaneDistance);
    // A bottom ad banner takes the taps on its band: the offer rises above it.
    engine::RectTransform& area =
        Ui(root.world(), "SafeArea", &top, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(0));
    Stretch(area);
    area.gameObject().AddComponent<BottomSafeArea>();
    // A child of the area, not of the canvas, so that `pos` counts from the area's bottom edge and
    // the body moves with it.
    engine::RectTransform& body = Ui(root.world(), "Container", &area, {0.5f, 0.0f}, {0.5f, 0.0f}, pos, size);
    auto& group = body.gameObject().AddComponent<engine::CanvasGroup>();
    Picture(body, IconSprite(Icon::Panel), Hex(0xFFFFFF), engine::Image::Type::Sliced);
    return {body, group, area};
}

engine::Text& OfferRibbon(engine::RectTransform& body, float width, glm::vec4 color, const char* titleName,
                          const std::string& title, float fontSize) {
    engine::World& w = body.gameObject().world();
    // The pivot is the ribbon's middle, so 65 of its 130 units stand above the body's top edge and
    // 65 lie over the body.
    engine::RectTransform& ribbon = Ui(w, "Ribbon", &body, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {width, kRibbonHeight});
    Picture(ribbon, IconSprite(Icon::Panel), color, engine::Image::Type::Sliced);
    engine::RectTransform& line = Ui(w, titleName, &ribbon, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                     {width - 2 * kTitleInset, kTitleHeight});
    return Label(line, title, fontSize, Hex(0xFFFFFF));
}

}  // namespace content
