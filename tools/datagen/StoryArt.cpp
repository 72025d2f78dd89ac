#include "tools/datagen/StoryArt.h"

#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Paint.h"

#include <array>
#include <cmath>
#include <string>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

constexpr std::string_view FOLDER = "image/adv/";
constexpr uint32_t INK = 0xFF140C14u;

std::string_view stemOf(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

// Scattered points that look the same in every build: a small linear
// congruential walk from the seed.
struct Scatter {
    uint32_t state;
    double next(double range)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * range;
    }
};

// A curve through three points as short strokes.
void curve(Image& image, const Box& box, Point from, Point middle, Point to, double thickness, uint32_t colour)
{
    constexpr int STEPS = 8;
    Point last = from;
    for (int i = 1; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS, u = 1 - t;
        const Point next{u * u * from.x + 2 * u * t * middle.x + t * t * to.x,
                         u * u * from.y + 2 * u * t * middle.y + t * t * to.y};
        stroke(image, box, last, next, thickness, colour);
        last = next;
    }
}

void stars(Image& image, int count, double bottom, uint32_t seed)
{
    const Box all = wholeOf(image);
    Scatter at{seed};
    for (int i = 0; i < count; ++i) {
        const double x = at.next(image.width), y = at.next(bottom), r = 1.0 + at.next(2.0);
        diamond(image, all, x, y, r, r * 2.2, 0xFFF0F0FFu);
    }
}

// The water cave: blue dark, rock teeth above and below, a pool with
// ripples and a few crystals that give the light.
void cave(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF0A1220u, 0xFF1C3448u);
    for (int i = 0; i < 11; ++i) {
        const double x = i * 80.0 + 10;
        polygon(image, all, {{x - 38, 0}, {x, 70.0 + (i * 37) % 90}, {x + 38, 0}}, 0xFF121E2Cu);
        polygon(image, all, {{x + 5, 470}, {x + 35, 400.0 - (i * 23) % 60}, {x + 65, 470}}, 0xFF121E2Cu);
    }
    fill(image, {0, 470, image.width, 130}, 0xFF1E4A78u);
    for (int i = 0; i < 7; ++i) {
        ellipse(image, all, 60 + i * 115.0, 500 + (i % 3) * 28.0, 46, 3, 0xFF5C98C8u);
    }
    for (const auto& [x, y] : std::array<Point, 4>{{{120, 330}, {300, 380}, {560, 350}, {700, 300}}}) {
        diamond(image, all, x, y, 12, 30, 0xFF70E0F0u);
        diamond(image, all, x, y, 5, 14, 0xFFE0FFFFu);
    }
}

// The earth shrine at dusk: stone pillars under a lintel, a carved stone
// in the middle, and a far bolt of the shrine's thunder.
void shrine(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF302448u, 0xFFD08848u);
    stroke(image, all, {610, 0}, {580, 90}, 5, 0xFFFFF0A0u);
    stroke(image, all, {580, 90}, {620, 150}, 5, 0xFFFFF0A0u);
    stroke(image, all, {620, 150}, {590, 240}, 4, 0xFFFFF0A0u);
    fill(image, {0, 440, image.width, 160}, 0xFF5A4028u);
    fill(image, {0, 440, image.width, 6}, 0xFF7A5838u);
    for (int x : {90, 250, 490, 650}) {
        fill(image, {x, 200, 60, 240}, 0xFF6E6458u);
        fill(image, {x - 8, 190, 76, 14}, 0xFF857A6Cu);
    }
    fill(image, {60, 150, 680, 40}, 0xFF7A6E60u);
    roundedBox(image, {340, 290, 120, 150}, 18, 0xFF8C8070u);
    for (int i = 0; i < 4; ++i) {
        fill(image, {360, 315 + i * 28, 80, 5}, 0xFF5C5246u);
    }
}

// The fire fort: a burning sky, a black wall with battlements and a gate,
// flames along the top and embers in the air.
void fort(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF300808u, 0xFFE05A20u);
    fill(image, {0, 290, image.width, 310}, 0xFF2A1410u);
    for (int x = 0; x < image.width; x += 80) {
        fill(image, {x, 262, 48, 30}, 0xFF2A1410u);
    }
    ellipse(image, all, 400, 470, 90, 120, 0xFF120806u);
    fill(image, {310, 470, 180, 130}, 0xFF120806u);
    for (int i = 0; i < 10; ++i) {
        const double x = 40 + i * 80.0, h = 40.0 + (i * 29) % 50;
        polygon(image, all, {{x - 22, 262}, {x, 262 - h}, {x + 22, 262}}, 0xFFF08020u);
        polygon(image, all, {{x - 10, 262}, {x, 262 - h * 0.55}, {x + 10, 262}}, 0xFFFFE070u);
    }
    Scatter at{47};
    for (int i = 0; i < 40; ++i) {
        ellipse(image, all, at.next(800), at.next(250), 2, 2, 0xFFFFC060u);
    }
}

// The top of the dark tower at night: stars, a large moon, a stone floor
// and two pillars at its edges.
void tower(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF060614u, 0xFF2C1E48u);
    stars(image, 70, 380, 11);
    ellipse(image, all, 560, 150, 80, 80, 0xFFF0E8C8u);
    ellipse(image, all, 590, 135, 70, 72, 0xFF0E0A1Eu);
    polygon(image, all, {{0, 430}, {800, 430}, {800, 600}, {0, 600}}, 0xFF3A3450u);
    for (int i = 0; i < 9; ++i) {
        stroke(image, all, {400, 430}, {i * 100.0, 600}, 2, 0xFF2A2440u);
    }
    fill(image, {0, 430, image.width, 8}, 0xFF54506Cu);
    for (int x : {30, 690}) {
        fill(image, {x, 120, 80, 310}, 0xFF403A58u);
        fill(image, {x - 10, 110, 100, 16}, 0xFF54506Cu);
    }
}

// Grachia's depths: near black, rings of violet round a red rift, dark
// shards drifting.
void shadow(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF040006u, 0xFF1E0C28u);
    for (int i = 0; i < 8; ++i) {
        const double r = 60.0 + i * 55;
        ring(image, all, 400, 300, r, r - 4, i % 2 == 0 ? 0xFF402060u : 0xFF2C1644u);
    }
    polygon(image, all, {{400, 90}, {440, 230}, {410, 320}, {432, 470}, {384, 330}, {366, 220}}, 0xFF701020u);
    polygon(image, all, {{400, 130}, {424, 235}, {404, 320}, {418, 430}, {392, 325}, {380, 225}}, 0xFFD02040u);
    Scatter at{5};
    for (int i = 0; i < 24; ++i) {
        const double x = at.next(800), y = at.next(600), r = 6 + at.next(14);
        diamond(image, all, x, y, r, r * 1.8, 0xFF2A1A38u);
    }
}

// A memory: sepia light in soft rings over a field of flowers.
void memory(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF3C2C1Cu, 0xFF8A7050u);
    for (int i = 0; i < 12; ++i) {
        ring(image, all, 400, 260, 60.0 + i * 45, 52.0 + i * 45, 0xFF806848u);
    }
    fill(image, {0, 470, image.width, 130}, 0xFF6A5438u);
    Scatter at{23};
    for (int i = 0; i < 90; ++i) {
        ellipse(image, all, at.next(800), 476 + at.next(120), 4, 3, 0xFFD8C8A0u);
    }
}

// Dawn after the long night: the sun on the horizon, its rays and the
// dark hills in front.
void dawn(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF34447Cu, 0xFFF4B070u);
    for (int i = 0; i < 7; ++i) {
        const double a = 3.14159265358979323846 * (0.1 + 0.8 * i / 6.0);
        polygon(image, all,
                {{400, 460}, {400 - 700 * std::cos(a - 0.04), 460 - 700 * std::sin(a - 0.04)},
                 {400 - 700 * std::cos(a + 0.04), 460 - 700 * std::sin(a + 0.04)}},
                0xFFF8C890u);
    }
    ellipse(image, all, 400, 470, 90, 90, 0xFFFFF0B0u);
    for (int i = 0; i < 6; ++i) {
        ellipse(image, all, i * 170.0, 590, 210, 130 + (i % 3) * 26, i % 2 ? 0xFF2E4A38u : 0xFF263E30u);
    }
}

// The herb garden: a clear sky, a low fence, beds of herbs in flower and
// a tree at the side.
void garden(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF70A8E8u, 0xFFC8E4F8u);
    ellipse(image, all, 160, 110, 60, 24, 0xFFF4F8FFu);
    ellipse(image, all, 210, 96, 50, 22, 0xFFF4F8FFu);
    fill(image, {0, 400, image.width, 200}, 0xFF5C9A48u);
    for (int x = 0; x < image.width; x += 40) {
        fill(image, {x + 16, 370, 8, 50}, 0xFF8A6034u);
    }
    fill(image, {0, 382, image.width, 6}, 0xFF8A6034u);
    fill(image, {0, 400, image.width, 4}, 0xFF8A6034u);
    const std::array<uint32_t, 4> petals{0xFFF8F0F8u, 0xFFF0A0C0u, 0xFFB090F0u, 0xFFF8E070u};
    Scatter at{31};
    for (int i = 0; i < 120; ++i) {
        const double x = at.next(800), y = 440 + at.next(150);
        stroke(image, all, {x, y}, {x, y + 10}, 2, 0xFF2E6A2Au);
        ellipse(image, all, x, y, 4, 4, petals[static_cast<size_t>(i) % petals.size()]);
    }
    fill(image, {680, 220, 24, 190}, 0xFF5A3A1Cu);
    ellipse(image, all, 692, 200, 90, 80, 0xFF3A7A34u);
}

// The village on a spring morning: a low sun, houses with red roofs, a
// path between them and trees behind.
void village(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF78B4F0u, 0xFFF8ECC8u);
    ellipse(image, all, 130, 120, 46, 46, 0xFFFFF4C0u);
    for (int i = 0; i < 7; ++i) {
        ellipse(image, all, 40 + i * 125.0, 360, 70, 60, i % 2 ? 0xFF4E8A48u : 0xFF3E7A3Cu);
    }
    fill(image, {0, 390, image.width, 210}, 0xFF7CB058u);
    polygon(image, all, {{360, 600}, {440, 600}, {420, 390}, {380, 390}}, 0xFFD8C08Cu);
    for (const auto& [x, w] : std::array<Point, 4>{{{60, 150}, {230, 110}, {500, 130}, {660, 120}}}) {
        const int32_t left = static_cast<int32_t>(x), width = static_cast<int32_t>(w);
        fill(image, {left, 320, width, 90}, 0xFFF0E0C0u);
        polygon(image, all, {{x - 14, 322}, {x + w / 2, 260}, {x + w + 14, 322}}, 0xFFC04838u);
        fill(image, {left + width / 2 - 14, 360, 28, 50}, 0xFF7A4A24u);
        fill(image, {left + 14, 340, 22, 20}, 0xFF90C8F0u);
    }
}

// The wind forest: tall trunks in rows, their crowns, and the wind that
// blows through them in long light strokes.
void woods(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF9ED8C8u, 0xFF3E7A50u);
    for (int row = 0; row < 3; ++row) {
        const uint32_t trunk = shade(0xFF5A3A20u, 0.6 + 0.2 * row);
        const uint32_t crown = shade(0xFF2E6A34u, 0.6 + 0.25 * row);
        for (int i = 0; i < 7; ++i) {
            const double x = i * 130.0 + row * 45 - 20, top = 60.0 + row * 50;
            fill(image, {static_cast<int32_t>(x), static_cast<int32_t>(top), 26 + row * 6, 600}, trunk);
            ellipse(image, all, x + 13, top, 70 + row * 8, 60, crown);
        }
    }
    fill(image, {0, 450, image.width, 150}, 0xFF3A6A2Eu);
    for (int i = 0; i < 5; ++i) {
        const double y = 140 + i * 60.0;
        curve(image, all, {40.0 + i * 30, y}, {360, y - 50}, {760.0 - i * 40, y + 10}, 3, 0xFFE8F8F0u);
    }
}

// The castle's hall: pillars on both sides, a red carpet up to the throne,
// banners between the pillars.
void throne(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF1A1020u, 0xFF40243Cu);
    polygon(image, all, {{0, 600}, {800, 600}, {560, 330}, {240, 330}}, 0xFF2E2030u);
    polygon(image, all, {{300, 600}, {500, 600}, {430, 330}, {370, 330}}, 0xFF901828u);
    fill(image, {350, 220, 100, 110}, 0xFFB08830u);
    fill(image, {365, 180, 70, 60}, 0xFFB08830u);
    fill(image, {372, 240, 56, 60}, 0xFF701020u);
    for (int i = 0; i < 3; ++i) {
        const int32_t width = 70 - i * 16, height = 600 - i * 80;
        const int32_t inset = 30 + i * 90;
        fill(image, {inset, 600 - height, width, height}, shade(0xFF584868u, 1.0 - 0.2 * i));
        fill(image, {800 - inset - width, 600 - height, width, height}, shade(0xFF584868u, 1.0 - 0.2 * i));
        if (i < 2) {
            polygon(image, all,
                    {{inset + width + 10.0, 60.0 + i * 40}, {inset + width + 60.0, 60.0 + i * 40},
                     {inset + width + 60.0, 230.0 + i * 20}, {inset + width + 35.0, 200.0 + i * 20},
                     {inset + width + 10.0, 230.0 + i * 20}},
                    0xFF8A1830u);
            polygon(image, all,
                    {{800 - inset - width - 10.0, 60.0 + i * 40}, {800 - inset - width - 60.0, 60.0 + i * 40},
                     {800 - inset - width - 60.0, 230.0 + i * 20}, {800 - inset - width - 35.0, 200.0 + i * 20},
                     {800 - inset - width - 10.0, 230.0 + i * 20}},
                    0xFF8A1830u);
        }
    }
}

bool drawPlace(Image& image, std::string_view place)
{
    if (place == "village") {
        village(image);
    } else if (place == "forest") {
        woods(image);
    } else if (place == "throne") {
        throne(image);
    } else if (place == "cave") {
        cave(image);
    } else if (place == "shrine") {
        shrine(image);
    } else if (place == "fort") {
        fort(image);
    } else if (place == "tower") {
        tower(image);
    } else if (place == "shadow") {
        shadow(image);
    } else if (place == "memory") {
        memory(image);
    } else if (place == "dawn") {
        dawn(image);
    } else if (place == "garden") {
        garden(image);
    } else {
        return false;
    }
    return true;
}

// The figure a name of the story draws: names on disk are lower case, while
// the true form of the castle's sorcerer has a figure of its own.
std::string_view figureOf(std::string_view who)
{
    return who == "arfild_true" ? "arfildTrue" : who;
}

enum class Mood { Calm, Smile, Sad, Angry, Surprise };

// A face's name splits into who and the mood after the last "_", when that
// is one of the moods.
std::pair<std::string_view, Mood> faceOf(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Mood>, 4> kMoods{
        {{"_smile", Mood::Smile}, {"_sad", Mood::Sad}, {"_angry", Mood::Angry}, {"_surprise", Mood::Surprise}}};
    for (const auto& [suffix, mood] : kMoods) {
        if (name.ends_with(suffix)) {
            return {name.substr(0, name.size() - suffix.size()), mood};
        }
    }
    return {name, Mood::Calm};
}

// What the mood puts on a face drawn facing left: the mouth below the eye,
// the brow above it, and a blush, a tear or a mark where the mood has one.
void drawMood(Image& image, const Box& box, Mood mood)
{
    const HeadPlace head = headPlace(box);
    const double r = head.radius, line = std::max(1.5, r * 0.06);
    const Point eye{head.centre.x - r * 0.45, head.centre.y};
    const Point mouth{head.centre.x - r * 0.5, head.centre.y + r * 0.55};
    const double half = r * 0.16;
    switch (mood) {
    case Mood::Calm:
        stroke(image, box, {mouth.x - half * 0.7, mouth.y}, {mouth.x + half * 0.7, mouth.y}, line, INK);
        break;
    case Mood::Smile:
        curve(image, box, {mouth.x - half, mouth.y - r * 0.05}, {mouth.x, mouth.y + r * 0.14},
              {mouth.x + half, mouth.y - r * 0.05}, line, INK);
        ellipse(image, box, eye.x + r * 0.25, mouth.y - r * 0.2, r * 0.14, r * 0.07, 0xFFF09090u);
        break;
    case Mood::Sad:
        curve(image, box, {mouth.x - half, mouth.y + r * 0.06}, {mouth.x, mouth.y - r * 0.08},
              {mouth.x + half, mouth.y + r * 0.06}, line, INK);
        stroke(image, box, {eye.x - r * 0.16, eye.y - r * 0.34}, {eye.x + r * 0.16, eye.y - r * 0.44}, line, INK);
        ellipse(image, box, eye.x + r * 0.02, eye.y + r * 0.36, r * 0.06, r * 0.1, 0xFF80C8F8u);
        break;
    case Mood::Angry:
        stroke(image, box, {mouth.x - half * 0.8, mouth.y + r * 0.02}, {mouth.x + half * 0.8, mouth.y - r * 0.02},
               line, INK);
        stroke(image, box, {eye.x - r * 0.18, eye.y - r * 0.42}, {eye.x + r * 0.18, eye.y - r * 0.3}, line * 1.4,
               INK);
        stroke(image, box, {head.centre.x + r * 0.35, head.centre.y - r * 0.85},
               {head.centre.x + r * 0.55, head.centre.y - r * 0.65}, line, 0xFFE03030u);
        stroke(image, box, {head.centre.x + r * 0.55, head.centre.y - r * 0.85},
               {head.centre.x + r * 0.35, head.centre.y - r * 0.65}, line, 0xFFE03030u);
        break;
    case Mood::Surprise:
        ellipse(image, box, mouth.x, mouth.y + r * 0.02, r * 0.08, r * 0.11, 0xFF802030u);
        stroke(image, box, {eye.x - r * 0.16, eye.y - r * 0.5}, {eye.x + r * 0.16, eye.y - r * 0.5}, line, INK);
        ring(image, box, eye.x, eye.y, r * 0.3, r * 0.3 - line, INK);
        break;
    }
}

// Someone standing: facing left, to stand at the right and look at the
// heroine; the heroine herself and Karen at her side ("_ally") face right.
// Ruzi's past self ("_past") is paler, as a memory.
void drawPerson(Image& image, std::string_view who)
{
    const Box all = wholeOf(image);
    const bool past = who.ends_with("_past");
    const bool ally = who.ends_with("_ally");
    const std::string_view figure = past || ally ? who.substr(0, who.rfind('_')) : who;
    drawPortrait(image, all, figureOf(figure));
    if (past) {
        for (uint32_t& pixel : image.pixels) {
            if (pixel >> 24 != 0) {
                pixel = shade(pixel, 1.45);
            }
        }
    }
    if ((figure == "ruzi" && !past) || ally) {
        mirror(image, all);
    }
}

}  // namespace

bool drawStoryPicture(const PictureEntry& entry, Image& image)
{
    if (!entry.path.starts_with(FOLDER)) {
        return false;
    }
    const std::string_view stem = stemOf(entry.path);
    const Box all = wholeOf(image);
    if (stem.starts_with("back_")) {
        return drawPlace(image, stem.substr(5));
    }
    if (stem.starts_with("chara_")) {
        drawPerson(image, stem.substr(6));
        return true;
    }
    if (stem.starts_with("face_")) {
        // Faces stand at the left of the talk area and look at the talk.
        const auto [who, mood] = faceOf(stem.substr(5));
        drawHead(image, all, figureOf(who));
        drawMood(image, all, mood);
        mirror(image, all);
        return true;
    }
    return false;
}

}  // namespace morva::datagen
