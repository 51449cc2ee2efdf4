/*
 * Paints avatars, switches and badges from layered flat shapes. Each draw function works from back
 * to front: an outline of the joined silhouette, then the fills over it, then details. The guide's
 * avatars share one palette and the same hair and cap, and vary the expression through a Face.
 * GuideIcons pairs each draw function with a name, and the sprite functions at the end register
 * the same names, so the strings on both sides have to match.
 */
#include "content/icons/GuideIcons.h"

#include <string>

#include "content/Look.h"
#include "content/icons/IconPainter.h"

namespace content {

namespace {

using P = IconPainter;
using glm::vec2;
using glm::vec4;

// Partly transparent, so one blush suits every skin tone.
const vec4 kBlush = Hex(0xFF8A80, 0.55f);

// ---- faces ---------------------------------------------------------------------

struct Face {
    // The faces below are filled by position, so the order of these fields matters. Trailing
    // fields may be left out: kGuide gives three colours and gets a smile and no wink.
    vec4 skin, skinShade;
    vec4 hair;
    enum class Mouth { Smile, Open, Moustache, Grin } mouth = Mouth::Smile;
    bool wink = false;
};

// Head, ears, eyes and mouth; hats and hair go over or under it in each avatar.
void PaintFace(P& p, const Face& f, vec2 c = {0.0f, -0.08f}) {
    auto head = P::Ellipse(c, {0.56f, 0.6f});
    auto ears = P::Union({P::Circle(c + vec2(-0.56f, 0.0f), 0.13f), P::Circle(c + vec2(0.56f, 0.0f), 0.13f)});
    // Outlining the union leaves no ink line where the ears meet the head. The ears are filled
    // before the head, which covers their inner halves.
    p.Outline(P::Union({head, ears}), kIconLine, kIconInk);
    p.Fill(ears, f.skinShade);
    p.FillGradient(head, f.skin, f.skinShade);
    // Eyes.
    const vec2 eyeL = c + vec2(-0.2f, 0.06f), eyeR = c + vec2(0.2f, 0.06f);
    p.Fill(P::Ellipse(eyeL, {0.07f, 0.1f}), kIconInk);
    if (f.wink)
        p.Fill(P::Arc(eyeR + vec2(0.0f, -0.04f), 0.08f, 0.025f, 20, 160), kIconInk);
    else
        p.Fill(P::Ellipse(eyeR, {0.07f, 0.1f}), kIconInk);
    p.Fill(P::Circle(eyeL + vec2(0.025f, 0.035f), 0.025f), Hex(0xFFFFFF));
    // A closed eye is an arc, so it gets no spark.
    if (!f.wink) p.Fill(P::Circle(eyeR + vec2(0.025f, 0.035f), 0.025f), Hex(0xFFFFFF));
    p.Fill(P::Ellipse(c + vec2(-0.34f, -0.14f), {0.09f, 0.05f}), kBlush);
    p.Fill(P::Ellipse(c + vec2(0.34f, -0.14f), {0.09f, 0.05f}), kBlush);
    // Mouth.
    const vec2 m = c + vec2(0.0f, -0.24f);
    switch (f.mouth) {
        // Angles are in degrees, and 200 to 340 passes through the bottom of the circle, so the
        // line curves like a smile.
        case Face::Mouth::Smile: p.Fill(P::Arc(m + vec2(0, 0.08f), 0.16f, 0.03f, 200, 340), kIconInk); break;
        case Face::Mouth::Open: {
            // The box reaches from m.y - 0.24 to m.y + 0.04, the height of the circle's centre, so
            // exactly the lower half of the circle remains.
            auto mouth = P::Intersect(P::Circle(m + vec2(0, 0.04f), 0.17f), P::Box(m + vec2(0, -0.1f), {0.2f, 0.14f}));
            p.Fill(mouth, Hex(0x7A1F2B));
            // The tongue is clipped to the mouth, because its circle reaches below the mouth's
            // lower edge.
            p.Fill(P::Intersect(mouth, P::Circle(m + vec2(0, -0.16f), 0.09f)), Hex(0xFF7C8A));
            break;
        }
        case Face::Mouth::Moustache:
            p.Fill(P::Arc(m + vec2(0, 0.02f), 0.1f, 0.025f, 210, 330), kIconInk);
            p.Fill(P::Union({P::Ellipse(m + vec2(-0.12f, 0.1f), {0.14f, 0.06f}),
                             P::Ellipse(m + vec2(0.12f, 0.1f), {0.14f, 0.06f})}),
                   f.hair);
            break;
        case Face::Mouth::Grin: {
            auto mouth = P::Intersect(P::Circle(m + vec2(0, 0.1f), 0.2f), P::Box(m + vec2(0, -0.06f), {0.22f, 0.1f}));
            p.Fill(mouth, Hex(0xFFFFFF));
            // Same centre and radius as the white shape's circle, so the ink follows its lower
            // edge.
            p.Fill(P::Arc(m + vec2(0, 0.1f), 0.2f, 0.022f, 200, 340), kIconInk);
            break;
        }
    }
}

// The guide: a ponytail and the town's green cleaning cap.
void GuideHair(P& p, const Face& f) {
    // Turned about its own centre. Callers paint it before the face, which then hides the inner
    // part of the tail.
    auto tail = P::Rotate(P::Ellipse({0.62f, 0.1f}, {0.16f, 0.34f}), {0.62f, 0.1f}, -25);
    p.Outline(tail, kIconLine, kIconInk);
    p.Fill(tail, f.hair);
}
void GuideCap(P& p, const Face& f) {
    // The ellipse is 0.02 larger than the head in each half-axis, and the box keeps the part from
    // y 0.22 up, so a band of hair shows below the cap.
    auto hair = P::Intersect(P::Ellipse({0.0f, -0.08f}, {0.58f, 0.62f}), P::Box({0.0f, 0.44f}, {0.7f, 0.22f}));
    p.Fill(hair, f.hair);
    auto cap = P::Intersect(P::Circle({0.0f, 0.22f}, 0.6f), P::Box({0.0f, 0.6f}, {0.7f, 0.34f}));
    // Centred at x = -0.32 with a half width of 0.46, it runs from -0.78 to 0.14, so the peak
    // points to the left.
    auto brim = P::Box({-0.32f, 0.32f}, {0.46f, 0.07f}, 0.06f);
    p.Outline(P::Union({cap, brim}), kIconLine, kIconInk);
    p.FillGradient(cap, Hex(0x5EDB7A), Hex(0x2FA652));
    p.Fill(brim, Hex(0x248A42));
    p.Fill(P::Circle({0.05f, 0.6f}, 0.09f), Hex(0xFFFFFF));
}

const Face kGuide{Hex(0xFFD9B8), Hex(0xF2B48C), Hex(0x8A4B2A)};

// The order matters: the tail lies behind the face and the cap over it.
void GuideSmiling(P& p) {
    GuideHair(p, kGuide);
    PaintFace(p, kGuide);
    GuideCap(p, kGuide);
}

void GuideCheering(P& p) {
    // A copy, so that changing the mouth does not touch the shared palette.
    Face f = kGuide;
    f.mouth = Face::Mouth::Open;
    GuideHair(p, f);
    PaintFace(p, f);
    GuideCap(p, f);
    p.Fill(P::Star({-0.74f, 0.66f}, 0.17f, 0.07f, 4), Hex(0xFFD54A));
    p.Fill(P::Star({0.8f, 0.76f}, 0.12f, 0.05f, 4), Hex(0xFFD54A));
}

void Townsman(P& p) {
    Face f{Hex(0xC98E64), Hex(0xA86E47), Hex(0x3B2A20), Face::Mouth::Moustache};
    PaintFace(p, f);
    // The subtracted circle bares the crown: at x = 0 it removes the hair from y 0.32 up, leaving
    // it fuller at the sides.
    auto hair = P::Subtract(P::Intersect(P::Ellipse({0.0f, -0.06f}, {0.6f, 0.64f}), P::Box({0, 0.42f}, {0.7f, 0.2f})),
                            P::Circle({0.0f, 0.62f}, 0.3f));
    p.Fill(hair, f.hair);
    // Round glasses.
    for (float s : {-1.0f, 1.0f}) p.Fill(P::Ring({s * 0.2f, -0.02f}, 0.14f, 0.025f), kIconInk);
    // The lenses are centred at x = ±0.2 with radius 0.14, so the bridge spans the gap between
    // their inner edges at ±0.06.
    p.Fill(P::Segment({-0.06f, 0.0f}, {0.06f, 0.0f}, 0.02f), kIconInk);
}

void GuidePointing(P& p) {
    Face f = kGuide;
    f.wink = true;
    f.mouth = Face::Mouth::Grin;
    GuideHair(p, f);
    PaintFace(p, f, {-0.14f, -0.08f});
    GuideCap(p, f);
    // A hand at the side with its finger up: this way!
    auto finger = P::Segment({0.7f, -0.36f}, {0.7f, 0.12f}, 0.09f);
    auto fist = P::Box({0.66f, -0.52f}, {0.18f, 0.18f}, 0.1f);
    // The finger starts inside the fist, and both are outlined and filled as one shape, so no seam
    // shows between them.
    p.Outline(P::Union({finger, fist}), kIconLine, kIconInk);
    p.Fill(P::Union({finger, fist}), kGuide.skin);
}

void Worker(P& p) {
    Face f{Hex(0xF5C9A0), Hex(0xDFA274), Hex(0x6D4C41), Face::Mouth::Smile};
    PaintFace(p, f);
    // The box limits the beard to the part below y -0.31, and the ellipse cuts an opening in the
    // middle of its upper edge.
    auto beard =
        P::Subtract(P::Intersect(P::Ellipse({0.0f, -0.1f}, {0.58f, 0.62f}), P::Box({0, -0.55f}, {0.7f, 0.24f})),
                    P::Ellipse({0.0f, -0.3f}, {0.16f, 0.09f}));
    p.Fill(beard, f.hair);
    auto hat = P::Intersect(P::Circle({0.0f, 0.18f}, 0.58f), P::Box({0.0f, 0.56f}, {0.7f, 0.36f}));
    // Half width 0.72 against the dome's radius of 0.58, so the brim sticks out on both sides.
    auto brim = P::Box({0.0f, 0.26f}, {0.72f, 0.07f}, 0.06f);
    p.Outline(P::Union({hat, brim}), kIconLine, kIconInk);
    p.FillGradient(hat, Hex(0xFFE14D), Hex(0xFFB300));
    p.Fill(brim, Hex(0xF59E00));
    p.Fill(P::Box({0.0f, 0.56f}, {0.06f, 0.2f}, 0.03f), Hex(0xFFF3B0));
}

void Townswoman(P& p) {
    Face f{Hex(0x9C6B4E), Hex(0x7E5238), Hex(0x6A3FB5), Face::Mouth::Open};
    // Curls behind the head, then the face, then a fringe of curls over it.
    auto curls =
        P::Union({P::Circle({-0.5f, 0.3f}, 0.26f), P::Circle({0.5f, 0.3f}, 0.26f), P::Circle({-0.6f, -0.1f}, 0.22f),
                  P::Circle({0.6f, -0.1f}, 0.22f), P::Circle({0.0f, 0.5f}, 0.3f)});
    p.Outline(curls, kIconLine, kIconInk);
    p.Fill(curls, f.hair);
    PaintFace(p, f);
    // Painted without an outline, so the fringe blends into the curls of the same colour behind
    // the head.
    p.Fill(
        P::Union({P::Circle({-0.22f, 0.46f}, 0.18f), P::Circle({0.14f, 0.48f}, 0.2f), P::Circle({0.4f, 0.36f}, 0.14f)}),
        f.hair);
    p.Fill(P::Circle({-0.64f, -0.3f}, 0.06f), Hex(0xFFD54A));
    p.Fill(P::Circle({0.64f, -0.3f}, 0.06f), Hex(0xFFD54A));
}

// ---- switches and badges -----------------------------------------------------------

void Switch(P& p, bool on) {
    // The corner radius equals the half height, which makes the track a pill with round ends.
    auto track = P::Box({0, 0}, {0.86f, 0.46f}, 0.46f);
    p.Outline(track, kIconLine, kIconInk);
    if (on)
        p.FillGradient(track, Hex(0x7CF08E), Hex(0x25B84A));
    else
        p.FillGradient(track, Hex(0xC9C4D8), Hex(0x9A94B8));
    // The round ends are centred at ±(0.86 - 0.46) = ±0.4, so the knob sits concentric with one of
    // them, leaving a rim of 0.1.
    const vec2 knob{on ? 0.4f : -0.4f, 0.0f};
    // A faint shadow, slightly lower than the knob and painted first so only its lower edge shows.
    p.Fill(P::Circle(knob + vec2(0.0f, -0.04f), 0.36f), Hex(0x000000, 0.18f));
    p.Fill(P::Circle(knob, 0.36f), Hex(0xFFFFFF));
    p.Fill(P::Arc(knob, 0.26f, 0.03f, 100, 160), Hex(0xD9D4EA));
}

void Video(P& p) {
    auto body = P::Box({-0.14f, 0.0f}, {0.56f, 0.4f}, 0.14f);
    auto lens = P::Triangle({0.36f, 0.0f}, {0.86f, 0.34f}, {0.86f, -0.34f});
    // The lens tip at x = 0.36 lies inside the body, which ends at 0.42, so the two join into one
    // silhouette.
    auto all = P::Union({body, P::Grow(lens, 0.04f)});
    p.Outline(all, kIconLine, kIconInk);
    p.Fill(all, Hex(0xFFFFFF));
    p.Fill(P::Grow(P::Triangle({-0.3f, 0.2f}, {-0.3f, -0.2f}, {0.06f, 0.0f}), 0.03f), Hex(0xFF5A4E));
}

// The vacuum of the upgrade panel: a canister on wheels, its hose and nozzle.
void Vacuum(P& p) {
    auto body = P::Box({-0.18f, -0.12f}, {0.4f, 0.32f}, 0.16f);
    auto lid = P::Box({-0.18f, 0.24f}, {0.26f, 0.08f}, 0.06f);
    auto wheels = P::Union({P::Circle({-0.44f, -0.5f}, 0.13f), P::Circle({0.08f, -0.5f}, 0.13f)});
    auto hose =
        P::Union({P::Arc({0.34f, 0.08f}, 0.3f, 0.07f, 300, 450), P::Segment({0.34f, 0.38f}, {0.64f, 0.1f}, 0.07f)});
    auto nozzle = P::Box({0.7f, -0.34f}, {0.16f, 0.07f}, 0.03f);
    // Starts where the hose ends and stops inside the nozzle, so the three stay connected.
    auto pipe = P::Segment({0.64f, 0.1f}, {0.7f, -0.3f}, 0.06f);
    auto all = P::Union({body, lid, wheels, hose, nozzle, pipe});
    p.Outline(all, kIconLine, kIconInk);
    p.Fill(P::Union({hose, pipe}), Hex(0x5C6B7A));
    p.Fill(nozzle, Hex(0x3A4654));
    p.FillGradient(body, Hex(0x7CF08E), Hex(0x25B84A));
    p.Fill(lid, Hex(0x2B2540));
    p.Fill(wheels, Hex(0x2B2540));
    p.Fill(P::Box({-0.3f, -0.04f}, {0.12f, 0.16f}, 0.06f), kIconShine);
}

}  // namespace

const std::vector<PaintedIcon>& GuideIcons() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The avatar names must run from 0 to kAvatarCount - 1, because AvatarSprite
    // composes them from the index. The lambdas fix the flag of Switch, as a draw function takes
    // only the painter.
    static const std::vector<PaintedIcon> icons = {
        {"avatar0", GuideSmiling},
        {"avatar1", GuideCheering},
        {"avatar2", Townsman},
        {"avatar3", GuidePointing},
        {"avatar4", Worker},
        {"avatar5", Townswoman},
        {"switchOn", [](P& p) { Switch(p, true); }},
        {"switchOff", [](P& p) { Switch(p, false); }},
        {"video", Video},
        {"vacuum", Vacuum},
    };
    return icons;
}

engine::SpriteId AvatarSprite(int index) {
    // Indices outside the range fall back to the smiling guide: both -1 and 6 give "avatar0".
    if (index < 0 || index >= kAvatarCount) index = 0;
    return engine::SpriteRegistry::Register("avatar" + std::to_string(index));
}

// The name has to equal the entry in GuideIcons; the compiler cannot notice a mismatch.
engine::SpriteId SwitchOnSprite() { return engine::SpriteRegistry::Register("switchOn"); }
engine::SpriteId SwitchOffSprite() { return engine::SpriteRegistry::Register("switchOff"); }
engine::SpriteId VideoSprite() { return engine::SpriteRegistry::Register("video"); }

}  // namespace content
