/*
 * Holds the drawing code of the fixed icons, lists them together with the guide icons as entries,
 * and turns that list into a single atlas. An entry's index decides its cell, so Place, which sets
 * the sprite rectangles, and Paint, which makes the pixels, must be given the same list. Place
 * runs first and on the caller's thread because it writes to the sprite registry; Paint can then
 * run on a worker that hands its result back through a future. One shared Building object keeps
 * that future and later the finished atlas, which stays in place until the program ends.
 */
#include "content/icons/IconAtlas.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The web build has no threads (and its library no <future>): it paints at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define RB_PAINT_ON_A_THREAD 0
#else
// An Emscripten build with pthreads switched on also lands here and paints on a worker.
#define RB_PAINT_ON_A_THREAD 1
#include <future>
#endif

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/Look.h"
#include "content/icons/GuideIcons.h"
#include "content/icons/IconPainter.h"
#include "content/icons/Icons.h"
#include "engine/ui/SpriteRegistry.h"

namespace content {

namespace {

using P = IconPainter;
using glm::vec2;
using glm::vec4;

// The pattern of the outlined icons: ink the grown silhouette of all parts first, then paint the
// parts over it. Outline fills the inside too, so calling it last would cover the picture, and
// outlining the union rather than each part keeps ink lines from crossing the joints. The rim
// reaches 0.84 + 0.075 = 0.915, inside the cell's edge at 1.
void Coin(P& p) {
    auto disc = P::Circle({0, 0}, 0.84f);
    p.Outline(disc, kIconLine, kIconInk);
    p.FillGradient(disc, Hex(0xFFC63A), Hex(0xF09A12));
    p.FillGradient(P::Circle({0, 0}, 0.64f), Hex(0xFFE066), Hex(0xFFC02E));
    p.Fill(P::Star({0, -0.02f}, 0.42f, 0.19f, 5), Hex(0xF3A81C));
    p.Fill(P::Arc({0, 0}, 0.74f, 0.045f, 105, 165), kIconShine);
}

void TrashBag(P& p) {
    auto body = P::Ellipse({0, -0.25f}, {0.74f, 0.6f});
    auto neck = P::Box({0, 0.32f}, {0.14f, 0.12f}, 0.05f);
    // Each ear turns about its own centre, so it leans without moving. Positive degrees go
    // counter-clockwise, which tips the left ear outwards; the right one takes the opposite sign.
    auto earL = P::Rotate(P::Ellipse({-0.24f, 0.62f}, {0.13f, 0.26f}), {-0.24f, 0.62f}, 35);
    auto earR = P::Rotate(P::Ellipse({0.24f, 0.62f}, {0.13f, 0.26f}), {0.24f, 0.62f}, -35);
    auto all = P::Union({body, neck, earL, earR, P::Circle({0, 0.44f}, 0.13f)});
    p.Outline(all, kIconLine, kIconInk);
    p.FillGradient(all, Hex(0x5C6F86), Hex(0x3A4659));
    p.Fill(P::Box({0, 0.42f}, {0.17f, 0.05f}, 0.04f), Hex(0xFFC107));
    p.Fill(P::Rotate(P::Ellipse({-0.36f, -0.12f}, {0.1f, 0.26f}), {-0.36f, -0.12f}, -20), kIconShine);
}

void Can(P& p) {
    auto body = P::Box({0, 0}, {0.46f, 0.8f}, 0.14f);
    p.Outline(body, kIconLine, kIconInk);
    p.FillGradient(body, Hex(0xFF5A4E), Hex(0xD32F2F));
    // The bands are wider than the can (0.5 against 0.46), and intersecting them with the body
    // trims them to its sides. The blue band lies over the middle of the white one and leaves a
    // white stripe 0.17 - 0.07 = 0.1 high above and below.
    p.Fill(P::Intersect(body, P::Box({0, 0.02f}, {0.5f, 0.17f})), Hex(0xFFFFFF));
    p.Fill(P::Intersect(body, P::Box({0, 0.02f}, {0.5f, 0.07f})), Hex(0x29B6F6));
    p.Fill(P::Box({0, 0.72f}, {0.4f, 0.07f}, 0.05f), Hex(0xCFD8DC));
    p.Fill(P::Box({0, -0.72f}, {0.4f, 0.07f}, 0.05f), Hex(0xB0BEC5));
    p.Fill(P::Box({-0.28f, 0.32f}, {0.055f, 0.22f}, 0.05f), kIconShine);
}

void Bottle(P& p) {
    auto body = P::Box({0, -0.28f}, {0.4f, 0.6f}, 0.22f);
    auto shoulder = P::Ellipse({0, 0.22f}, {0.34f, 0.26f});
    auto neck = P::Box({0, 0.5f}, {0.16f, 0.2f}, 0.05f);
    auto cap = P::Box({0, 0.77f}, {0.2f, 0.1f}, 0.04f);
    auto all = P::Union({body, shoulder, neck, cap});
    p.Outline(all, kIconLine, kIconInk);
    // The cap is part of the outline but not of this gradient, as it gets a flat colour of its own
    // below.
    p.FillGradient(P::Union({body, shoulder, neck}), Hex(0x8EE3FF), Hex(0x38B6E8));
    p.Fill(P::Intersect(body, P::Box({0, -0.3f}, {0.5f, 0.2f})), Hex(0x1E88E5));
    p.Fill(cap, Hex(0x1565C0));
    p.Fill(P::Box({-0.22f, -0.05f}, {0.05f, 0.3f}, 0.05f), kIconShine);
}

void Banana(P& p) {
    auto outer = P::Circle({0.28f, 0.42f}, 1.0f);
    auto cut = P::Circle({0.5f, 0.72f}, 0.95f);
    // One disc bitten out of another leaves a crescent, and the box cuts off its long thin horns.
    // The box ends on the right at -0.02 + 0.8 = 0.78, just where tipB is centred, so moving one
    // means moving the other.
    auto moon = P::Intersect(P::Subtract(outer, cut), P::Box({-0.02f, -0.1f}, {0.8f, 0.75f}));
    auto tipA = P::Segment({-0.66f, 0.5f}, {-0.7f, 0.7f}, 0.07f);
    auto tipB = P::Circle({0.78f, -0.46f}, 0.07f);
    auto all = P::Union({moon, tipA, tipB});
    p.Outline(all, kIconLine, kIconInk);
    p.FillGradient(moon, Hex(0xFFE45C), Hex(0xF9B915));
    p.Fill(tipA, Hex(0x7B4A1E));
    p.Fill(tipB, Hex(0x7B4A1E));
    // Shares the centre of the outer circle, so the shine runs parallel to the banana's outer
    // edge; the box keeps just its lower left part.
    p.Fill(P::Intersect(P::Ring({0.28f, 0.42f}, 0.83f, 0.035f), P::Box({-0.3f, -0.2f}, {0.35f, 0.35f})), kIconShine);
}

void CardBox(P& p) {
    auto body = P::Box({0, -0.12f}, {0.76f, 0.6f}, 0.07f);
    auto lid = P::Box({0, 0.5f}, {0.82f, 0.13f}, 0.06f);
    auto all = P::Union({body, lid});
    p.Outline(all, kIconLine, kIconInk);
    p.FillGradient(body, Hex(0xDDA66B), Hex(0xB97B45));
    p.Fill(lid, Hex(0xE9BA80));
    // Painted after the lid so the tape runs over it: its top, 0.1 + 0.53 = 0.63, meets the lid's
    // top at 0.5 + 0.13.
    p.Fill(P::Box({0, 0.1f}, {0.13f, 0.53f}), Hex(0xF6DFB0));
    p.Fill(P::Box({-0.45f, -0.42f}, {0.18f, 0.12f}, 0.03f), Hex(0xFFFFFF, 0.8f));
}

void Robot(P& p) {
    auto head = P::Box({0, 0.08f}, {0.62f, 0.5f}, 0.2f);
    auto earL = P::Box({-0.7f, 0.08f}, {0.1f, 0.2f}, 0.06f);
    auto earR = P::Box({0.7f, 0.08f}, {0.1f, 0.2f}, 0.06f);
    auto mast = P::Segment({0, 0.55f}, {0, 0.78f}, 0.05f);
    auto bulb = P::Circle({0, 0.82f}, 0.11f);
    // The body's top is at -0.52 and the head's bottom at -0.42. That gap of 0.1 is narrower than
    // two outlines of 0.075, so ink closes it and the two parts look joined.
    auto body = P::Box({0, -0.72f}, {0.42f, 0.2f}, 0.1f);
    auto all = P::Union({head, earL, earR, mast, bulb, body});
    p.Outline(all, kIconLine, kIconInk);
    p.Fill(P::Union({earL, earR, mast, body}), Hex(0x78909C));
    // Goes over the ears and the mast, whose inner ends reach a little way under the head.
    p.FillGradient(head, Hex(0xCFD8DC), Hex(0x90A4AE));
    p.Fill(P::Box({0, 0.06f}, {0.46f, 0.3f}, 0.13f), Hex(0x263445));
    p.Fill(P::Circle({-0.2f, 0.1f}, 0.1f), Hex(0x5CF2FF));
    p.Fill(P::Circle({0.2f, 0.1f}, 0.1f), Hex(0x5CF2FF));
    p.Fill(P::Box({0, -0.1f}, {0.14f, 0.035f}, 0.03f), Hex(0x5CF2FF));
    p.Fill(bulb, Hex(0xFF5252));
}

void Cat(P& p) {
    auto head = P::Ellipse({0, -0.12f}, {0.74f, 0.6f});
    auto earL = P::Triangle({-0.7f, 0.12f}, {-0.12f, 0.4f}, {-0.56f, 0.86f});
    auto earR = P::Triangle({0.7f, 0.12f}, {0.56f, 0.86f}, {0.12f, 0.4f});
    // Growing a triangle rounds its corners, which softens the tips of the ears. Their corners are
    // listed in mirrored order, and Triangle takes either direction.
    auto all = P::Union({head, P::Grow(earL, 0.04f), P::Grow(earR, 0.04f)});
    p.Outline(all, kIconLine, kIconInk);
    p.FillGradient(all, Hex(0xFFB74D), Hex(0xF57C00));
    p.Fill(P::Triangle({-0.56f, 0.2f}, {-0.25f, 0.36f}, {-0.5f, 0.66f}), Hex(0xFF9AA2));
    p.Fill(P::Triangle({0.56f, 0.2f}, {0.5f, 0.66f}, {0.25f, 0.36f}), Hex(0xFF9AA2));
    p.Fill(P::Ellipse({0, -0.36f}, {0.34f, 0.2f}), Hex(0xFFF3E0));
    p.Fill(P::Ellipse({-0.27f, -0.04f}, {0.09f, 0.13f}), kIconInk);
    p.Fill(P::Ellipse({0.27f, -0.04f}, {0.09f, 0.13f}), kIconInk);
    // Both glints sit 0.03 to the right of their eye's centre rather than mirrored, so the light
    // seems to come from one side.
    p.Fill(P::Circle({-0.24f, 0.0f}, 0.03f), Hex(0xFFFFFF));
    p.Fill(P::Circle({0.3f, 0.0f}, 0.03f), Hex(0xFFFFFF));
    p.Fill(P::Triangle({-0.08f, -0.22f}, {0.08f, -0.22f}, {0, -0.32f}), Hex(0xE5737D));
    // Mirrors the two whiskers by flipping the sign of x.
    for (float s : {-1.0f, 1.0f}) {
        p.Fill(P::Segment({s * 0.42f, -0.3f}, {s * 0.78f, -0.24f}, 0.018f), kIconInk);
        p.Fill(P::Segment({s * 0.42f, -0.38f}, {s * 0.76f, -0.42f}, 0.018f), kIconInk);
    }
}

void Cactus(P& p) {
    // A corner as large as the half width of 0.22 turns the ends of the trunk into half circles.
    auto trunk = P::Box({0, 0.05f}, {0.22f, 0.6f}, 0.22f);
    // Each arm is two thick lines that share an end point; their round ends make the elbow without
    // a gap.
    auto armL = P::Union(
        {P::Segment({-0.2f, -0.05f}, {-0.48f, -0.05f}, 0.11f), P::Segment({-0.48f, -0.05f}, {-0.48f, 0.28f}, 0.11f)});
    auto armR =
        P::Union({P::Segment({0.2f, 0.12f}, {0.46f, 0.12f}, 0.11f), P::Segment({0.46f, 0.12f}, {0.46f, 0.44f}, 0.11f)});
    auto plant = P::Union({trunk, armL, armR});
    auto pot = P::Box({0, -0.72f}, {0.4f, 0.2f}, 0.06f);
    auto rim = P::Box({0, -0.5f}, {0.48f, 0.08f}, 0.04f);
    auto flower = P::Star({0, 0.7f}, 0.16f, 0.08f, 5);
    auto all = P::Union({plant, pot, rim, flower});
    p.Outline(all, kIconLine, kIconInk);
    p.FillGradient(plant, Hex(0x7DDB5A), Hex(0x2E9E44));
    p.Fill(P::Box({-0.07f, 0.05f}, {0.03f, 0.45f}, 0.03f), Hex(0xB6F19A, 0.8f));
    p.FillGradient(pot, Hex(0xF08A5D), Hex(0xC8553D));
    // Painted after the plant and the pot to hide where they meet: the trunk ends at -0.55, inside
    // the rim's span from -0.58 to -0.42.
    p.Fill(rim, Hex(0xF4A582));
    p.Fill(flower, Hex(0xFF6FB5));
    p.Fill(P::Circle({0, 0.7f}, 0.05f), Hex(0xFFE066));
}

void Dragon(P& p) {
    auto head = P::Circle({-0.12f, 0.02f}, 0.52f);
    auto snout = P::Ellipse({0.36f, -0.16f}, {0.42f, 0.3f});
    // The tips of hornB and of the first spike lie 0.9 from the middle, so with the line of 0.075
    // they reach 0.975. Anything longer would be cut off by the cell's edge at 1.
    auto hornA = P::Triangle({-0.52f, 0.3f}, {-0.28f, 0.44f}, {-0.7f, 0.86f});
    auto hornB = P::Triangle({-0.12f, 0.46f}, {0.1f, 0.42f}, {-0.06f, 0.9f});
    auto spikes = P::Union({P::Triangle({-0.62f, 0.05f}, {-0.6f, -0.25f}, {-0.9f, -0.05f}),
                            P::Triangle({-0.56f, -0.22f}, {-0.44f, -0.45f}, {-0.8f, -0.42f})});
    auto face = P::Union({head, snout});
    auto all = P::Union({face, hornA, hornB, spikes});
    p.Outline(all, kIconLine, kIconInk);
    p.Fill(P::Union({hornA, hornB}), Hex(0xFFF1B8));
    p.Fill(spikes, Hex(0x9C6ADE));
    p.FillGradient(face, Hex(0x7BE07F), Hex(0x33A853));
    p.Fill(P::Ellipse({0.4f, -0.3f}, {0.3f, 0.12f}), Hex(0xC9F5B0));
    p.Fill(P::Circle({0.0f, 0.16f}, 0.16f), Hex(0xFFFFFF));
    p.Fill(P::Circle({0.05f, 0.15f}, 0.09f), kIconInk);
    p.Fill(P::Circle({0.08f, 0.2f}, 0.03f), Hex(0xFFFFFF));
    p.Fill(P::Circle({0.6f, -0.06f}, 0.045f), Hex(0x1E5E2E));
    p.Fill(P::Circle({0.46f, -0.02f}, 0.04f), Hex(0x1E5E2E));
}

void GearIcon(P& p, vec4 top, vec4 bottom) {
    // The hole is subtracted before outlining, so ink also grows into it from the rim: of its
    // radius of 0.26, the inner 0.185 stays transparent.
    auto gear = P::Subtract(P::Gear({0, 0}, 0.58f, 0.22f, 8), P::Circle({0, 0}, 0.26f));
    p.Outline(gear, kIconLine, kIconInk);
    p.FillGradient(gear, top, bottom);
    // Black at 12% darkens whatever gradient the caller chose, so the same groove suits both the
    // steel gear and the white settings wheel.
    p.Fill(P::Ring({0, 0}, 0.44f, 0.04f), Hex(0x000000, 0.12f));
}

void Check(P& p) {
    // Both strokes share the point (-0.18, -0.42), where their round ends form the bend.
    auto tick = P::Union(
        {P::Segment({-0.58f, 0.02f}, {-0.18f, -0.42f}, 0.17f), P::Segment({-0.18f, -0.42f}, {0.62f, 0.5f}, 0.17f)});
    p.Outline(tick, kIconLine, kIconInk);
    p.FillGradient(tick, Hex(0x7CF08E), Hex(0x25B84A));
}

void Hand(P& p) {
    auto finger = P::Segment({-0.02f, 0.0f}, {-0.02f, 0.72f}, 0.14f);
    auto palm = P::Box({0.1f, -0.38f}, {0.38f, 0.36f}, 0.2f);
    auto knuckles = P::Union({P::Circle({0.24f, -0.02f}, 0.14f), P::Circle({0.42f, -0.08f}, 0.13f)});
    auto thumb = P::Segment({-0.2f, -0.32f}, {-0.5f, -0.02f}, 0.13f);
    auto cuff = P::Box({0.12f, -0.82f}, {0.3f, 0.1f}, 0.04f);
    auto hand = P::Union({finger, palm, knuckles, thumb});
    p.Outline(P::Union({hand, cuff}), kIconLine, kIconInk);
    p.Fill(hand, Hex(0xFFFFFF));
    // Covers the bottom of the palm, which reaches down to -0.74 while the cuff starts at -0.72.
    p.Fill(cuff, Hex(0x4FC3F7));
    p.Fill(P::Segment({0.14f, -0.12f}, {0.3f, -0.12f}, 0.015f), Hex(0xB0A8C8));
    p.Fill(P::Box({-0.02f, 0.56f}, {0.07f, 0.1f}, 0.06f), Hex(0xE6E1F0));
}

void Arrow(P& p) {
    // The head grows down to 0.02 - 0.05 = -0.03 and the shaft rises to 0.06, so they overlap and
    // the gradient runs through both as one shape.
    auto arrow = P::Union({P::Grow(P::Triangle({-0.62f, 0.02f}, {0.62f, 0.02f}, {0, 0.76f}), 0.05f),
                           P::Box({0, -0.38f}, {0.24f, 0.44f}, 0.06f)});
    p.Outline(arrow, kIconLine, kIconInk);
    p.FillGradient(arrow, Hex(0xFFE24A), Hex(0xFF9A1F));
    p.Fill(P::Box({-0.1f, -0.4f}, {0.045f, 0.3f}, 0.04f), kIconShine);
}

void Lock(P& p) {
    // The arc from 0 to 180 degrees is the upper half of the shackle, and the segments carry its
    // ends straight down to y = 0. The body's top is at 0.12 and is painted later, so it hides the
    // ends of the legs.
    auto shackle = P::Union({P::Arc({0, 0.22f}, 0.34f, 0.1f, 0, 180), P::Segment({-0.34f, 0.22f}, {-0.34f, 0.0f}, 0.1f),
                             P::Segment({0.34f, 0.22f}, {0.34f, 0.0f}, 0.1f)});
    auto body = P::Box({0, -0.32f}, {0.58f, 0.44f}, 0.13f);
    p.Outline(P::Union({shackle, body}), kIconLine, kIconInk);
    p.FillGradient(shackle, Hex(0xE3E9EE), Hex(0x9AA8B3));
    p.FillGradient(body, Hex(0xFFD54A), Hex(0xF29F05));
    p.Fill(P::Union({P::Circle({0, -0.24f}, 0.11f), P::Triangle({-0.08f, -0.26f}, {0.08f, -0.26f}, {0, -0.52f})}),
           kIconInk);
}

// Paints `extra` in the same two passes as the loudspeaker, so neither one's ink falls on the
// other's white.
void Speaker(P& p, const IconPainter::Shape& extra) {
    auto box = P::Box({-0.5f, 0}, {0.16f, 0.2f}, 0.04f);
    auto cone = P::Triangle({-0.5f, 0.0f}, {-0.08f, 0.5f}, {-0.08f, -0.5f});
    auto spk = P::Union({box, P::Grow(cone, 0.04f)});
    p.Outline(P::Union({spk, extra}), kIconLine, kIconInk);
    p.Fill(P::Union({spk, extra}), Hex(0xFFFFFF));
}

void Sound(P& p) {
    // Both arcs are centred on the mouth of the cone. The range from -50 to 50 crosses the +x
    // axis, so the waves open to the right.
    Speaker(p, P::Union({P::Arc({-0.08f, 0}, 0.32f, 0.06f, -50, 50), P::Arc({-0.08f, 0}, 0.6f, 0.06f, -50, 50)}));
}

void Haptics(P& p) {
    auto phone = P::Box({0, 0}, {0.3f, 0.56f}, 0.1f);
    // A zigzag of three short strokes on each side of the phone, joined by their round ends.
    auto waves =
        P::Union({P::Segment({-0.52f, 0.3f}, {-0.62f, 0.1f}, 0.05f), P::Segment({-0.62f, 0.1f}, {-0.52f, -0.1f}, 0.05f),
                  P::Segment({-0.52f, -0.1f}, {-0.62f, -0.3f}, 0.05f), P::Segment({0.52f, 0.3f}, {0.62f, 0.1f}, 0.05f),
                  P::Segment({0.62f, 0.1f}, {0.52f, -0.1f}, 0.05f), P::Segment({0.52f, -0.1f}, {0.62f, -0.3f}, 0.05f)});
    p.Outline(P::Union({phone, waves}), kIconLine, kIconInk);
    p.Fill(P::Union({phone, waves}), Hex(0xFFFFFF));
    p.Fill(P::Box({0, 0.04f}, {0.2f, 0.4f}, 0.04f), Hex(0x4FC3F7));
    p.Fill(P::Circle({0, -0.46f}, 0.045f), Hex(0x9A94B8));
}

void Joystick(P& p) {
    auto base = P::Ellipse({0, -0.55f}, {0.72f, 0.26f});
    auto stick = P::Segment({0, -0.5f}, {0.14f, 0.22f}, 0.1f);
    auto ball = P::Circle({0.16f, 0.34f}, 0.3f);
    // From here on the order is back to front: the stick covers the base, and the ball hides the
    // top of the stick.
    p.Outline(P::Union({base, stick, ball}), kIconLine, kIconInk);
    p.FillGradient(base, Hex(0x78909C), Hex(0x455A64));
    p.Fill(stick, Hex(0xB0BEC5));
    p.FillGradient(ball, Hex(0xFF7A6E), Hex(0xE53935));
    p.Fill(P::Circle({0.06f, 0.44f}, 0.08f), kIconShine);
}

// The lent vehicles, seen from the side, for the offer that lends one again.
void Skate(P& p) {
    // The corner equals the half height, which gives the deck fully round ends. It stops 0.03
    // above the wheels, a gap the outline fills with ink.
    auto deck = P::Box({0, 0.0f}, {0.86f, 0.11f}, 0.11f);
    auto wheels = P::Union({P::Circle({-0.5f, -0.3f}, 0.16f), P::Circle({0.5f, -0.3f}, 0.16f)});
    p.Outline(P::Union({deck, wheels}), kIconLine, kIconInk);
    p.FillGradient(deck, Hex(0xFF8A65), Hex(0xE64A19));
    p.Fill(P::Box({0, 0.06f}, {0.7f, 0.03f}, 0.02f), Hex(0x3A2F4A));
    p.Fill(wheels, Hex(0x37474F));
    p.Fill(P::Union({P::Circle({-0.5f, -0.3f}, 0.06f), P::Circle({0.5f, -0.3f}, 0.06f)}), Hex(0xCFD8DC));
}

void Scooter(P& p) {
    auto deck = P::Box({-0.05f, -0.42f}, {0.62f, 0.09f}, 0.08f);
    auto stem = P::Segment({0.55f, -0.4f}, {0.42f, 0.72f}, 0.07f);
    auto bar = P::Segment({0.22f, 0.74f}, {0.64f, 0.74f}, 0.07f);
    auto wheels = P::Union({P::Circle({-0.6f, -0.62f}, 0.17f), P::Circle({0.6f, -0.62f}, 0.17f)});
    p.Outline(P::Union({deck, stem, bar, wheels}), kIconLine, kIconInk);
    p.Fill(P::Union({stem, bar}), Hex(0xB0BEC5));
    p.FillGradient(deck, Hex(0x4FC3F7), Hex(0x0288D1));
    // Last, because the wheels reach up to -0.45 and overlap the deck, whose underside is at
    // -0.51.
    p.Fill(wheels, Hex(0x37474F));
}

void Settings(P& p) { GearIcon(p, Hex(0xFFFFFF), Hex(0xD9D4EA)); }

// Plain white shapes the UI tints.
void Disc(P& p) { p.Fill(P::Circle({0, 0}, 0.96f), Hex(0xFFFFFF)); }
// The outer edge, 0.84 + 0.12 = 0.96, matches Disc, so the two line up when laid over each other.
void RingShape(P& p) { p.Fill(P::Ring({0, 0}, 0.84f, 0.12f), Hex(0xFFFFFF)); }
// The round of a corner ends 0.04 + 0.5 = 0.54 units from the cell's edge, about 35 pixels, which
// fits inside the border of 48 that Entries gives this icon. A larger corner needs a larger
// border.
void Panel(P& p) { p.Fill(P::Box({0, 0}, {0.96f, 0.96f}, 0.5f), Hex(0xFFFFFF)); }
// Lowered a little because a five-pointed star reaches higher above its centre (0.95) than below
// it (about 0.77).
void StarShape(P& p) { p.Fill(P::Star({0, -0.04f}, 0.95f, 0.45f, 5), Hex(0xFFFFFF)); }
void Glow(P& p) {
    // Soft falloff, painted as stacked discs.
    for (int i = 0; i < 24; ++i) {
        // The radii shrink from 0.96 to 0.04, so a point nearer the middle lies under more discs.
        // Halfway out about 12 of them add up to an alpha of 1 - 0.94^12 = 0.52; at the centre all
        // 24 give 0.77.
        float r = 0.96f * (1.0f - i / 24.0f);
        p.Fill(P::Circle({0, 0}, r), Hex(0xFFFFFF, 0.06f));
    }
}

// One cell of the atlas: which sprite it belongs to, how to paint it, and the border passed on to
// the sprite. The border stays zero for an icon that does not stretch.
struct Entry {
    engine::SpriteId id;
    std::function<void(P&)> draw;
    glm::vec4 border{0.0f};
};

// Every icon in atlas order, registered with the sprite registry.
std::vector<Entry> Entries() {
    auto icon = [](Icon i, std::function<void(P&)> draw, glm::vec4 border = glm::vec4(0.0f)) {
        // IconSprite registers the whole fixed set on its first call, so building this list
        // already touches the registry and belongs on the caller's thread.
        return Entry{IconSprite(i), std::move(draw), border};
    };
    std::vector<Entry> entries = {
        icon(Icon::Coin, Coin),
        icon(Icon::TrashBag, TrashBag),
        icon(Icon::Can, Can),
        icon(Icon::Bottle, Bottle),
        icon(Icon::Banana, Banana),
        icon(Icon::Box, CardBox),
        icon(Icon::Robot, Robot),
        icon(Icon::Cat, Cat),
        icon(Icon::Cactus, Cactus),
        icon(Icon::Dragon, Dragon),
        icon(Icon::Gear, [](P& p) { GearIcon(p, Hex(0xCFD8DC), Hex(0x7E909C)); }),
        icon(Icon::Check, Check),
        icon(Icon::Hand, Hand),
        icon(Icon::Arrow, Arrow),
        icon(Icon::Lock, Lock),
        icon(Icon::Sound, Sound),
        icon(Icon::Haptics, Haptics),
        icon(Icon::Joystick, Joystick),
        icon(Icon::Settings, Settings),
        icon(Icon::Circle, Disc),
        icon(Icon::Ring, RingShape),
        // The corners keep their round when the panel stretches.
        icon(Icon::Panel, Panel, glm::vec4(48.0f)),
        icon(Icon::Glow, Glow),
        icon(Icon::Star, StarShape),
        icon(Icon::Skate, Skate),
        icon(Icon::Scooter, Scooter),
    };
    // Appended after the fixed icons, so a longer guide list may add rows but leaves the earlier
    // cells where they are.
    for (const PaintedIcon& painted : GuideIcons())
        entries.push_back({engine::SpriteRegistry::Register(painted.name), painted.draw});
    return entries;
}

// The step from one cell to the next: 128 + 2 * 8 = 144 pixels, so neighbouring icons are 16 empty
// pixels apart.
constexpr int kPitch = IconAtlas::kCell + 2 * IconAtlas::kGutter;

// The top left pixel of cell i, past its gutter, counting along the rows. Cell 9 is column 1, row
// 1: 144 + 8 = 152 both ways.
glm::ivec2 CellCorner(size_t i) {
    return {static_cast<int>(i % IconAtlas::kColumns) * kPitch + IconAtlas::kGutter,
            static_cast<int>(i / IconAtlas::kColumns) * kPitch + IconAtlas::kGutter};
}

// Tells the registry where each icon lands; returns the atlas's size.
glm::ivec2 Place(const std::vector<Entry>& entries) {
    // Rounds up so a part-filled last row still counts: 26 entries would need (26 + 7) / 8 = 4
    // rows.
    const int rows = static_cast<int>((entries.size() + IconAtlas::kColumns - 1) / IconAtlas::kColumns);
    const glm::ivec2 size(kPitch * IconAtlas::kColumns, kPitch * rows);
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Sprite* s = engine::SpriteRegistry::Get(entries[i].id);
        // The skipped entry keeps its cell, because position follows the index; the icons after it
        // do not shift.
        if (!s) continue;
        const glm::vec2 lo(CellCorner(i)), hi = lo + glm::vec2(IconAtlas::kCell);
        // Fractions of the whole atlas, without the gutter. The first cell runs from 8 / 1152 to
        // 136 / 1152 across, so a change of size after this would make every rectangle wrong.
        s->uvRect = {lo.x / size.x, lo.y / size.y, hi.x / size.x, hi.y / size.y};
        s->pixelSize = glm::vec2(IconAtlas::kCell);
        s->border = entries[i].border;
    }
    return size;
}

// Touches no registry and no shared state: safe on any thread.
engine::SpriteAtlas Paint(const std::vector<Entry>& entries, glm::ivec2 size) {
    engine::SpriteAtlas atlas;
    atlas.width = size.x;
    atlas.height = size.y;
    // Zero is transparent, which is what the gutters and the unused cells of the last row keep.
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        // A new painter for each entry, so every icon starts on an empty canvas.
        P painter(IconAtlas::kCell);
        entries[i].draw(painter);
        std::vector<uint8_t> cell = painter.Pixels();
        const glm::ivec2 c = CellCorner(i);
        // Copied row by row, because a row of the atlas is wider than a row of the cell.
        for (int y = 0; y < IconAtlas::kCell; ++y)
            std::memcpy(&atlas.pixels[(static_cast<size_t>(c.y + y) * atlas.width + c.x) * 4],
                        &cell[static_cast<size_t>(y) * IconAtlas::kCell * 4], IconAtlas::kCell * 4);
    }
    return atlas;
}

// Moves from idle to painting to done. Nothing here is locked: the worker does not touch this
// object, and the callers of IconAtlas must share one thread.
struct Building {
#if RB_PAINT_ON_A_THREAD
    std::future<engine::SpriteAtlas> painting;
    bool started() const { return painting.valid(); }
    // Polls without waiting. The future must be valid, so check started() first.
    bool finished() const { return painting.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
#else
    bool started() const { return false; }
#endif
    std::optional<engine::SpriteAtlas> atlas;
};

Building& State() {
    static Building state;
    return state;
}

}  // namespace

void IconAtlas::StartBuilding() {
    Building& b = State();
    // Both checks are needed: taking the result out of the future makes it invalid again, and from
    // then on just the atlas shows that the work is done.
    if (b.atlas || b.started()) return;
    std::vector<Entry> entries = Entries();
    const glm::ivec2 size = Place(entries);
#if RB_PAINT_ON_A_THREAD
    // The async policy is required. A deferred task would never report ready to finished(), and
    // IfReady would return null for good. The worker owns the moved list, so nothing it reads goes
    // out of scope here.
    b.painting = std::async(std::launch::async, [entries = std::move(entries), size] { return Paint(entries, size); });
#else
    b.atlas = Paint(entries, size);
#endif
}

const engine::SpriteAtlas* IconAtlas::IfReady() {
    Building& b = State();
#if RB_PAINT_ON_A_THREAD
    // Collects the result on the first call after painting ends; get() does not block then, as the
    // future is ready.
    if (!b.atlas && b.started() && b.finished()) b.atlas = b.painting.get();
#endif
    return b.atlas ? &*b.atlas : nullptr;
}

const engine::SpriteAtlas& IconAtlas::Get() {
    Building& b = State();
#if RB_PAINT_ON_A_THREAD
    // Blocks until the worker is done, and rethrows here if painting threw.
    if (!b.atlas && b.started()) b.atlas = b.painting.get();
#endif
    // Reached when StartBuilding was not called before: places and paints on the calling thread.
    // Place is an argument of Paint, so the registry is filled in first.
    if (!b.atlas) {
        std::vector<Entry> entries = Entries();
        b.atlas = Paint(entries, Place(entries));
    }
    return *b.atlas;
}

}  // namespace content
