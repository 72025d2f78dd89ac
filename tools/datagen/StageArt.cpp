/*
 * Paints the stage pictures in code: whole backdrops through drawBackdrop, and sheets of ground,
 * plank, sign, door and water tiles through drawTileSheet. A backdrop is built back to front on
 * one image, so a later call covers an earlier one and the order of calls is what gives the scene
 * its depth. The small helpers at the top supply colour blends, skylines, scattered places and
 * see-through layers for the scenes. A ground tile takes two passes: tile draws its outline in one
 * flat colour, then groundTexture recolours the pixels that differ from the background. The image
 * must therefore hold that background colour before the sheet is drawn.
 */
#include "tools/datagen/StageArt.h"

#include "tools/datagen/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

constexpr double PI = 3.14159265358979323846;

// A small deterministic stream of places and sizes, so every backdrop comes
// out the same on every run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    // From 0 up to (not including) 1.
    double unit()
    {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The lowest bits of
        // such a sequence repeat after short cycles, so the top 24 are kept and divided by 2^24,
        // which stays below 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }
    // Takes one draw from the stream, so adding, removing or reordering calls in a scene moves
    // whatever is placed after them.
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    uint32_t state_;
};

// Blends the four 8-bit channels separately, alpha included: t of 0 gives a, 1 gives b. Halfway
// from a channel of 0x6C to one of 0xD4 is 108 + 104 * 0.5 = 160.
uint32_t mix(uint32_t a, uint32_t b, double t)
{
    const auto channel = [&](int shift) {
        const double x = a >> shift & 0xFF, y = b >> shift & 0xFF;
        // A t outside 0 to 1 runs past the two colours, and the clamp keeps the channel from
        // spilling into its neighbour. The bounds are long because std::lround returns long and
        // std::clamp wants one type.
        return static_cast<uint32_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// A wave across the picture, from -1 to 1.
double wave(double x, double period, double phase) { return std::sin(2 * PI * (x / period + phase)); }
// Peaks across the picture: 1 at each top, 0 between them.
double peaks(double x, double period, double phase)
{
    // The phase counts in whole periods, not radians, here and in wave. Taking the floor leaves
    // the fraction of the period: 0.5 gives the top, 0.25 gives 0.5, and 0 gives 0, so the sides
    // are straight.
    const double f = x / period + phase;
    return 1.0 - std::abs(2.0 * (f - std::floor(f)) - 1.0);
}

// Rows shading through colours, each given at its row; rows above the first
// take the first, below the last the last.
void sky(Image& image, std::initializer_list<std::pair<int32_t, uint32_t>> stops)
{
    // Copied because an initializer_list can't be indexed. There must be at least one stop, since
    // front() and back() are read, and the stops must run downwards for the search to find the
    // right pair.
    const std::vector<std::pair<int32_t, uint32_t>> s(stops);
    for (int32_t y = 0; y < image.height; ++y) {
        uint32_t colour = s.front().second;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            // A row on a stop shared by two stretches matches both and gets the same colour from
            // either. With stops at 300 and 470, row 385 is 85 / 170, so half of each colour. The
            // max keeps two stops on one row from dividing by zero.
            if (y >= s[i].first && y <= s[i + 1].first) {
                colour = mix(s[i].second, s[i + 1].second,
                             static_cast<double>(y - s[i].first) / std::max(1, s[i + 1].first - s[i].first));
            }
        }
        if (y > s.back().first) {
            colour = s.back().second;
        }
        fill(image, {0, y, image.width, 1}, colour);
    }
}

// Everything below a skyline (a row for each column) in one colour.
void below(Image& image, uint32_t colour, const std::function<double(double)>& line)
{
    for (int32_t x = 0; x < image.width; ++x) {
        // The line is asked at the middle of the column and answers a row. Rows count downwards,
        // so a scene subtracts from its base row to raise a hill.
        const int32_t top = static_cast<int32_t>(std::lround(line(x + 0.5)));
        fill(image, {x, top, 1, image.height - top}, colour);
    }
}

// Everything above a line hanging from the top.
void above(Image& image, uint32_t colour, const std::function<double(double)>& line)
{
    for (int32_t x = 0; x < image.width; ++x) {
        // The line's answer is the height of the strip, so it names the first row left untouched.
        fill(image, {x, 0, 1, static_cast<int32_t>(std::lround(line(x + 0.5)))}, colour);
    }
}

// Every pixel of the picture for which `colour` answers one (zero leaves it).
void paint(Image& image, const std::function<uint32_t(int32_t, int32_t)>& colour)
{
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            // Writes straight into the image with no blending, so the colour replaces what was
            // there. The scenes answer opaque colours, which can't be mistaken for the zero that
            // means "leave it".
            if (const uint32_t c = colour(x, y); c != 0) {
                image.at(x, y) = c;
            }
        }
    }
}

// Shapes laid over a picture part see-through (light, mist, glows): drawn
// on a clear layer with the alpha of their colour, then blended on.
class Glaze {
public:
    // The layer matches the picture's size, so a scene can use the same coordinates on both.
    explicit Glaze(const Image& like) : layer_(like.width, like.height, 0u) {}
    Image& layer() { return layer_; }
    Box all() const { return wholeOf(layer_); }
    // Nothing drawn on the layer reaches the picture until this is called, so the place of this
    // call in a scene decides what the glaze covers.
    void over(Image& image) const { blend(image, layer_, 0, 0, wholeOf(image)); }

private:
    Image layer_;
};

// A puffy cloud: round tops over a flat, shaded foot.
void cloud(Image& image, double cx, double cy, double size, uint32_t colour)
{
    const Box all = wholeOf(image);
    const uint32_t foot = shade(colour, 0.9);
    // The foot comes first and the tops and the strip cover its upper part. At size 0.9 and cy 150
    // it reaches down to about row 171, while the strip ends at 159, so the shade shows below
    // that.
    ellipse(image, all, cx, cy + 8 * size, 70 * size, 16 * size, foot);
    ellipse(image, all, cx - 34 * size, cy, 30 * size, 22 * size, colour);
    ellipse(image, all, cx + 6 * size, cy - 12 * size, 38 * size, 30 * size, colour);
    ellipse(image, all, cx + 44 * size, cy + 2 * size, 26 * size, 18 * size, colour);
    fill(image, {static_cast<int32_t>(cx - 60 * size), static_cast<int32_t>(cy), static_cast<int32_t>(116 * size),
                 static_cast<int32_t>(10 * size)},
         colour);
}

// A drop, its point up.
void drop(Image& image, const Box& clip, double cx, double cy, double r, uint32_t colour)
{
    ellipse(image, clip, cx, cy, r, r, colour);
    // The triangle's lower corners sit just inside the circle's rim (0.93 and 0.35 squared add up
    // to 0.987), so the sides run into the round without a notch. The point lies 2.3 radii above
    // the centre.
    polygon(image, clip, {{cx - r * 0.93, cy - r * 0.35}, {cx, cy - r * 2.3}, {cx + r * 0.93, cy - r * 0.35}}, colour);
}

// A round glow.
void halo(Image& image, double cx, double cy, double r, uint32_t colour, uint32_t alpha)
{
    // One radius serves for both directions, which makes the glow a circle.
    glow(image, cx, cy, r, r, colour, alpha);
}

void stars(Image& image, uint32_t seed, int count, int32_t lowest, uint32_t bright, uint32_t dim)
{
    Scatter at(seed);
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<int32_t>(at.between(0, image.width));
        const auto y = static_cast<int32_t>(at.between(0, lowest));
        // Three draws go to a star, in this order: column, row, size. About one in five comes out
        // as a bright 2 by 2 square, the others as a single dim pixel.
        const bool big = at.unit() < 0.2;
        fill(image, {x, y, big ? 2 : 1, big ? 2 : 1}, big ? bright : dim);
    }
}

// A practice target on a post.
void target(Image& image, double x, double top, double bottom)
{
    const Box all = wholeOf(image);
    // The post is drawn before the rings so that they cover its head.
    fill(image, {static_cast<int32_t>(x) - 4, static_cast<int32_t>(top), 8, static_cast<int32_t>(bottom - top)},
         0xFF7A5430u);
    const std::array<uint32_t, 4> rings{0xFFF2EAD4u, 0xFFCC4838u, 0xFFF2EAD4u, 0xFFCC4838u};
    for (size_t i = 0; i < rings.size(); ++i) {
        // Radii run 26, 19.5, 13 and 6.5. The largest must come first, since a smaller disc then
        // leaves a band 6.5 wide of the one beneath it.
        const double r = 26.0 - 6.5 * static_cast<double>(i);
        ellipse(image, all, x, top + 8, r, r, rings[i]);
    }
}

void trainingField(Image& image)
{
    // The places in the scenes are written for a picture 800 wide and 600 high, though some shapes
    // follow image.width. A different size would mean changing the numbers in the scenes as well.
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF6CB4E8u}, {380, 0xFFD4ECFAu}});
    halo(image, 662, 98, 80, 0xFFFFF6D0u, 110);
    ellipse(image, all, 662, 98, 38, 38, 0xFFFFF4C4u);
    cloud(image, 200, 150, 0.9, 0xFFFFFFFFu);
    cloud(image, 470, 96, 0.7, 0xFFFFFFFFu);
    cloud(image, 700, 222, 0.6, 0xFFFFFFFFu);
    // Two rows of peaks with unlike periods are added so that the range doesn't look regular. Its
    // highest possible top is row 350 - 90 - 28 = 232. The hills on the next two lines then cover
    // its foot, nearer ones lower down.
    below(image, 0xFFA2BAD6u, [](double x) { return 350 - 90 * peaks(x, 260, 0.1) - 28 * peaks(x, 110, 0.4); });
    below(image, 0xFF86C060u, [](double x) { return 420 - 28 * wave(x, 520, 0.1) - 14 * wave(x, 190, 0.3); });
    below(image, 0xFF68A84Au, [](double x) { return 468 - 18 * wave(x, 430, 0.6) - 8 * wave(x, 150, 0.2); });
    // A fence along the field and two targets to practise on.
    for (int32_t x = 12; x < image.width; x += 64) {
        fill(image, {x, 452, 6, 54}, 0xFF8A6438u);
    }
    fill(image, {0, 462, image.width, 5}, 0xFFC09A60u);
    fill(image, {0, 482, image.width, 5}, 0xFFC09A60u);
    target(image, 560, 418, 506);
    target(image, 700, 430, 506);
    // Drawn last: this near grass begins between rows 501 and 507, about where the fence posts and
    // the targets' posts end at 506, so they look planted in it.
    below(image, 0xFF58983Eu, [](double x) { return 504 + 3 * wave(x, 70, 0.2); });
}

void herbGarden(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFFF0B47Cu}, {330, 0xFFFCE6BCu}});
    halo(image, 612, 236, 110, 0xFFFFF4D8u, 120);
    ellipse(image, all, 612, 236, 52, 52, 0xFFFFF0CAu);
    // Taking the absolute value folds the wave into round humps, one for each half period, so 70
    // columns apart. Their foot reaches row 326 at the lowest, behind the coping that starts at
    // 322.
    below(image, 0xFF8AA464u, [](double x) { return 316 - 26 * std::abs(wave(x, 140, 0.1)) - 10 * wave(x, 57, 0.3); });
    // The garden wall with an arch to the garden beyond.
    // Its bricks paler than the stage's own, so that they stay behind.
    fill(image, {0, 330, image.width, 112}, 0xFFB47E62u);
    for (int32_t row = 0; row < 8; ++row) {
        const int32_t y = 338 + row * 14;
        fill(image, {0, y, image.width, 1}, 0xFF9E6C54u);
        // Odd rows start 14 columns in, half a brick, to stagger the joints. The joints stand
        // above the line at y, so those of the first row begin at 324 and the coping drawn after
        // the loop hides their upper ends.
        for (int32_t x = (row % 2) * 14; x < image.width; x += 28) {
            fill(image, {x, y - 14, 1, 14}, 0xFF9E6C54u);
        }
    }
    fill(image, {0, 322, image.width, 12}, 0xFFD4AC8Eu);
    // A disc and a box of the same width make the round-topped opening: the box starts at the
    // disc's centre row, 372, and ends at 442, the foot of the wall. Both must follow the bricks
    // to cut through them.
    ellipse(image, all, 410, 372, 40, 40, 0xFFF6DCA8u);
    fill(image, {370, 372, 80, 70}, 0xFFF6DCA8u);
    fill(image, {396, 380, 28, 62}, 0xFFC8D890u);
    // Two rows of herbs in flower, the nearer larger.
    constexpr std::array<uint32_t, 3> greens{0xFF5E9A48u, 0xFF6AA650u, 0xFF4E8A40u};
    constexpr std::array<uint32_t, 4> flowers{0xFFF080B0u, 0xFFB48AE4u, 0xFFFFFFFFu, 0xFFF8E070u};
    Scatter at(7);
    for (int32_t row = 0; row < 2; ++row) {
        // The second row lies 40 rows lower with larger bushes, and is drawn later so that it
        // overlaps the first.
        const double y = 444 + row * 40, rx = 30 + row * 8, ry = 20 + row * 6;
        // Bushes stand 70 apart and the second row is shifted by 35, into the gaps. The row starts
        // near the left edge and runs past the right one, so no bare end shows.
        for (int32_t i = 0; i * 70 - 20 + row * 35 < image.width + 40; ++i) {
            const double x = i * 70 - 20 + row * 35;
            ellipse(image, all, x, y, rx, ry, greens[static_cast<size_t>(i + row) % greens.size()]);
            for (int f = 0; f < 5; ++f) {
                // Flowers keep to 0.7 of the bush's half width and lean to its upper part: from
                // 0.7 of its half height above the centre to 0.3 below.
                ellipse(image, all, x + at.between(-rx * 0.7, rx * 0.7), y + at.between(-ry * 0.7, ry * 0.3), 3, 3,
                        flowers[static_cast<size_t>(i + f) % flowers.size()]);
            }
        }
    }
    fill(image, {0, 500, image.width, 4}, 0xFF8A5A34u);
    fill(image, {0, 504, image.width, image.height - 504}, 0xFFA07A54u);
    for (int32_t x = 10; x < image.width; x += 90) {
        // Whole-number division makes the stones alternate: x of 10 gives 0 and row 530, x of 100
        // gives 1 and row 556.
        roundedBox(image, {x, 530 + (x / 90 % 2) * 26, 60, 20}, 8, 0xFFB8946Au);
    }
}

void windForest(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF9ED8C4u}, {420, 0xFFDCF2D6u}});
    // Far trunks in the haze, then their crowns.
    for (int32_t i = 0; i < 15; ++i) {
        // The extra 0, 9 or 18 columns break the even spacing: the first trunks stand at 20, 85,
        // 150 and 188.
        fill(image, {20 + i * 56 + (i % 3) * 9, 60, 9, 470}, 0xFFAACDB2u);
    }
    for (int32_t i = 0; i < 12; ++i) {
        ellipse(image, all, i * 74.0, 70 + (i % 3) * 14, 62, 40, 0xFFB2D6B6u);
    }
    // The trees of the middle, darker.
    for (int32_t i = 0; i < 7; ++i) {
        fill(image, {40 + i * 124, 40, 22, 500}, 0xFF7A6C52u);
    }
    for (int32_t i = 0; i < 8; ++i) {
        ellipse(image, all, 30 + i * 112.0, 56 + (i % 2) * 26, 86, 56, 0xFF5A9A5Eu);
    }
    // Two great trunks close by and the leaves above everything.
    for (const int32_t x : {70, 690}) {
        fill(image, {x, 0, 46, 560}, 0xFF4A3A2Au);
        // The roots spread from row 500 to 560. Their ends vanish under the ground drawn last in
        // this scene, which begins between rows 534 and 546.
        polygon(image, all, {{x - 22.0, 560}, {x + 4.0, 500}, {x + 12.0, 560}}, 0xFF4A3A2Au);
        polygon(image, all, {{x + 34.0, 560}, {x + 42.0, 500}, {x + 70.0, 560}}, 0xFF4A3A2Au);
        fill(image, {x + 8, 0, 6, 540}, 0xFF5C4A36u);
    }
    above(image, 0xFF2F6A3Au, [](double x) { return 34 + 16 * wave(x, 150, 0.2) + 10 * wave(x, 47, 0.1); });
    // The wind through the wood.
    Glaze wind(image);
    for (int i = 0; i < 4; ++i) {
        // Four gusts, 80 rows apart and starting by turns at column 120 and 320, 300 columns long.
        const double y0 = 180 + i * 80, from = 120 + (i % 2) * 200, to = from + 300;
        Point last{from, y0};
        for (double x = from; x <= to; x += 10) {
            // A gust is a chain of short strokes, so last must move on with next. The final term
            // lifts the line steadily, by 300 * 0.08 = 24 rows at its far end.
            const Point next{x, y0 + 14 * wave(x, 180, 0.1 * i) - (x - from) * 0.08};
            stroke(wind.layer(), wind.all(), last, next, 3, withAlpha(0xFFFFFFFFu, 120));
            last = next;
        }
    }
    // The gusts are blended on over the trunks and leaves but before the loose leaves, which
    // therefore stay in full colour.
    wind.over(image);
    Scatter at(21);
    for (int i = 0; i < 18; ++i) {
        const double x = at.between(130, 680), y = at.between(120, 500);
        diamond(image, all, x, y, 5, 3, i % 3 == 0 ? 0xFFC8E070u : 0xFF9AD060u);
    }
    below(image, 0xFF3C6A34u, [](double x) { return 540 + 6 * wave(x, 210, 0.3); });
}

void waterCave(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF0A1626u}, {600, 0xFF16324Cu}});
    Scatter at(5);
    for (int i = 0; i < 9; ++i) {
        ellipse(image, all, at.between(0, 800), at.between(120, 420), at.between(60, 130), at.between(40, 80),
                0xFF112438u);
    }
    // Crystals glowing on the walls.
    for (const auto& [cx, cy] : std::array<std::pair<double, double>, 3>{{{140, 380}, {600, 330}, {730, 370}}}) {
        halo(image, cx, cy, 70, 0xFF5CD0ECu, 70);
        for (int k = -1; k <= 1; ++k) {
            // Three diamonds form a cluster, the middle one taller and set 14 higher. For the one
            // at (140, 380) it reaches from row 336 to 396, its neighbours from 360 to 400. The
            // small pale diamond lies left of centre as a glint.
            diamond(image, all, cx + k * 12, cy - (k == 0 ? 14 : 0), 7, k == 0 ? 30 : 20, 0xFF5CD0ECu);
            diamond(image, all, cx + k * 12 - 2, cy - (k == 0 ? 20 : 5), 2, 8, 0xFFC0F4FFu);
        }
    }
    // The ceiling and its stalactites, with a drip under some.
    for (int i = 0; i < 14; ++i) {
        const double x = 20 + i * 58 + at.between(-10, 10), length = at.between(60, 170), w = at.between(30, 50);
        // The stalactites hang from row 0 to their length. The ceiling painted after the loop, 16
        // to 36 rows deep, covers their wide ends and joins them up.
        polygon(image, all, {{x - w / 2, 0}, {x, length}, {x + w / 2, 0}}, 0xFF1E3852u);
        stroke(image, all, {x - w / 4, 10}, {x - 2, length - 12}, 2, 0xFF2E5272u);
        // Stalactites 1, 5, 9 and 13 get a drip, its centre 24 rows below the tip.
        if (i % 4 == 1) {
            drop(image, all, x, length + 24, 3, 0xFF8CD8F0u);
        }
    }
    above(image, 0xFF1A3048u, [](double x) { return 26 + 10 * wave(x, 170, 0.3); });
    // A still lake far off, with its glints, and the cave's dark floor in
    // front of it: no water lies where the rooms' own water could.
    fill(image, {0, 400, image.width, 54}, 0xFF1A4E72u);
    for (int i = 0; i < 14; ++i) {
        // The glints share four rows, 408, 420, 432 and 444, so they stay inside the lake, which
        // lies from 400 to 454.
        const double y = 408 + (i % 4) * 12, x = at.between(0, 760);
        stroke(image, all, {x, y}, {x + at.between(30, 90), y}, 2, i % 5 == 0 ? 0xFF6AB4D8u : 0xFF2E7098u);
    }
    below(image, 0xFF0E1E30u, [](double x) { return 452 + 6 * wave(x, 230, 0.2); });
    for (const double x : {60.0, 250.0, 480.0, 700.0}) {
        polygon(image, all, {{x - 40, 470}, {x - 10, 380}, {x + 8, 410}, {x + 30, 470}}, 0xFF0A1828u);
    }
}

void earthShrine(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFFD97A4Cu}, {300, 0xFFF4C890u}});
    // The cap cuts the peaks flat at row 270. It takes hold once peaks passes 60 / 110, about
    // 0.55, which leaves a level top some 136 columns wide in a period of 300.
    below(image, 0xFFC8845Au, [](double x) { return 330 - std::min(60.0, 110 * peaks(x, 300, 0.2)); });
    // The canyon's walls, in bands of stone.
    constexpr std::array<uint32_t, 3> strata{0xFFB0683Cu, 0xFFC08850u, 0xFFA06038u};
    paint(image, [&](int32_t x, int32_t y) -> uint32_t {
        // Two sines of unlike length make the wall's edge uneven. The left edge stays between
        // columns 102 and 198, the right one between 608 and 692, and zero is answered for the gap
        // so that the sky and far rock remain.
        const double left = 150 + 30 * std::sin(y / 70.0) + 18 * std::sin(y / 23.0);
        const double right = 650 - 26 * std::sin(y / 60.0 + 1) - 16 * std::sin(y / 29.0);
        if (x >= left && x <= right) {
            return 0;
        }
        // Bands are 38 rows thick and climb from the picture's sides towards the gap. Measuring
        // from the nearer side mirrors them: at row 100, columns 100 and 700 both give 118 / 38,
        // so band 3, which is the first colour again.
        const double band = (y + 0.18 * (x < 400 ? x : 800 - x)) / 38.0;
        return strata[static_cast<size_t>(band) % strata.size()];
    });
    // The shrine's gate over its steps, between two lanterns.
    const uint32_t red = 0xFFC8442Eu;
    fill(image, {336, 300, 16, 176}, red);
    fill(image, {448, 300, 16, 176}, red);
    fill(image, {318, 326, 164, 10}, red);
    polygon(image, all, {{290, 286}, {510, 286}, {500, 304}, {300, 304}}, red);
    polygon(image, all, {{284, 280}, {516, 280}, {510, 288}, {290, 288}}, 0xFF3A2420u);
    for (int32_t step = 0; step < 3; ++step) {
        // A lower step starts 20 further left and is 40 wider, so the flight stays centred on
        // column 400. Steps are 12 high but 10 apart, which leaves no gap between them.
        roundedBox(image, {330 - step * 20, 472 + step * 10, 140 + step * 40, 12}, 3, 0xFF9A8E7Cu);
    }
    for (const int32_t x : {236, 548}) {
        // The parts of the lantern share a middle at x + 14, so a change of width needs a matching
        // change of offset.
        fill(image, {x, 470, 28, 12}, 0xFF8A8272u);
        fill(image, {x + 9, 420, 10, 50}, 0xFF9A9282u);
        fill(image, {x + 2, 398, 24, 24}, 0xFF9A9282u);
        fill(image, {x + 8, 404, 12, 12}, 0xFFF8D880u);
        polygon(image, all, {{x - 6.0, 400}, {x + 14.0, 384}, {x + 34.0, 400}}, 0xFF8A8272u);
    }
    below(image, 0xFF946840u, [](double x) { return 500 + 4 * wave(x, 160, 0.5); });
}

void fireFort(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF1E0808u}, {300, 0xFF5A160Cu}, {470, 0xFFA0300Eu}});
    // A volcano behind, its lava running down.
    polygon(image, all, {{280, 470}, {540, 150}, {640, 150}, {800, 360}, {800, 470}}, 0xFF5A2016u);
    halo(image, 590, 152, 100, 0xFFFF7020u, 150);
    for (const double dx : {-30.0, 8.0, 40.0}) {
        Point last{590 + dx * 0.3, 156};
        for (int k = 1; k <= 10; ++k) {
            // The three streams fan out from the crater: the offset dx counts 0.3 at the start and
            // 1.3 at the end. The sine takes radians and bends them by up to 6 columns. They run
            // down to row 416, where the fort's wall, drawn later from row 390, hides their ends.
            const Point next{590 + dx * (0.3 + k * 0.1) + 6 * std::sin(k + dx), 156 + k * 26.0};
            stroke(image, all, last, next, 4, 0xFFE05818u);
            last = next;
        }
    }
    // The smoke widens and thins as it rises: half widths of 70, 90 and 110 with alpha 150, 120
    // and 90.
    glow(image, 580, 100, 70, 40, 0xFF100404u, 150);
    glow(image, 556, 56, 90, 44, 0xFF100404u, 120);
    glow(image, 612, 14, 110, 44, 0xFF100404u, 90);
    // The fort: a battlemented wall and three towers with lit slits.
    const uint32_t dark = 0xFF1E1012u;
    fill(image, {0, 390, image.width, 110}, dark);
    for (int32_t x = 0; x < image.width; x += 40) {
        fill(image, {x, 374, 20, 16}, dark);
    }
    for (const auto& [x, w, top] : std::array<std::array<int32_t, 3>, 3>{{{80, 90, 290}, {330, 110, 270}, {650, 90, 310}}}) {
        // Towers start at different rows but the height is taken from 500, so they share the
        // wall's foot. They use the wall's colour and merge with it.
        fill(image, {x, top, w, 500 - top}, dark);
        for (int32_t m = x; m < x + w; m += 22) {
            fill(image, {m, top - 14, 12, 14}, dark);
        }
        for (int32_t row = 0; row < 3; ++row) {
            fill(image, {x + w / 2 - 3, top + 30 + row * 60, 6, 16}, 0xFFFF8A30u);
        }
    }
    // Dark rock before the wall, lit red along its edge (the lava keeps to
    // the mountain, far from where the rooms' ground lies), and embers in
    // the air.
    below(image, 0xFF5A1A10u, [](double x) { return 498 + 4 * wave(x, 180, 0.3); });
    // The same wave as the line before, four rows lower, so what stays visible of the red is an
    // even rim four rows thick. Change the two waves together.
    below(image, 0xFF140A0Au, [](double x) { return 502 + 4 * wave(x, 180, 0.3); });
    Scatter at(11);
    for (int i = 0; i < 40; ++i) {
        const auto x = static_cast<int32_t>(at.between(0, 800)), y = static_cast<int32_t>(at.between(60, 480));
        fill(image, {x, y, 2 + i % 2, 2 + i % 2}, i % 3 == 0 ? 0xFFFFD070u : 0xFFFFA040u);
    }
}

void darkTower(Image& image)
{
    const Box all = wholeOf(image);
    fill(image, all, 0xFF241C38u);
    for (int32_t row = 0; row < 15; ++row) {
        fill(image, {0, row * 40, image.width, 2}, 0xFF1C1630u);
        for (int32_t x = (row % 2) * 40; x < image.width; x += 80) {
            fill(image, {x, row * 40, 2, 40}, 0xFF1C1630u);
        }
    }
    // Three arched windows on the night: stars, and the moon in the middle.
    for (const double cx : {150.0, 400.0, 650.0}) {
        // True inside an arch: a box from row 170 down, joined to a circle around (cx, 170). The
        // margin moves the outline outwards, or inwards when negative, so one test serves the
        // pane, its frame and the stars.
        const auto inside = [cx](double x, double y, double margin) {
            const double r = 60 + margin;
            return (std::abs(x - cx) <= r && y >= 170 && y <= 430 + margin) ||
                   ((x - cx) * (x - cx) + (y - 170) * (y - 170) <= r * r);
        };
        paint(image, [&](int32_t x, int32_t y) -> uint32_t {
            // The pane is asked first, since the frame's wider outline contains it. For the window
            // at 400, column 463 in row 300 is 63.5 from the middle: beyond 60, so not pane, but
            // within 68, so frame.
            if (inside(x + 0.5, y + 0.5, 0)) {
                return mix(0xFF0C1030u, 0xFF2A3A72u, (y - 110) / 320.0);
            }
            return inside(x + 0.5, y + 0.5, 8) ? 0xFF4A3C66u : 0u;
        });
        // The seed comes from the window's place, which gives the three windows different stars
        // but the same ones on each run.
        Scatter at(static_cast<uint32_t>(cx));
        for (int i = 0; i < 14; ++i) {
            const auto x = static_cast<int32_t>(at.between(cx - 54, cx + 54)), y = static_cast<int32_t>(at.between(120, 420));
            // The outline drawn in by 4 leaves room for the 2 by 2 star. Places in the arch's
            // corners fail the test and are dropped, so a window may show fewer than 14.
            if (inside(x, y, -4)) {
                fill(image, {x, y, 2, 2}, 0xFFE8E8FFu);
            }
        }
        if (cx == 400.0) {
            ellipse(image, all, cx + 8, 214, 30, 30, 0xFFE8E4C8u);
            // A second disc in the colour of the night bites into the moon and leaves a crescent.
            // Its colour is the pane's shade at the disc's centre: row 206 is 96 below 110, hence
            // 96 / 320. Moving the disc means changing that number too.
            ellipse(image, all, cx + 20, 206, 26, 26, mix(0xFF0C1030u, 0xFF2A3A72u, 96 / 320.0));
        }
        // The bars come after the stars and the moon so that they cross in front of them.
        fill(image, {static_cast<int32_t>(cx) - 3, 110, 6, 320}, 0xFF4A3C66u);
        fill(image, {static_cast<int32_t>(cx) - 60, 296, 120, 6}, 0xFF4A3C66u);
        fill(image, {static_cast<int32_t>(cx) - 76, 436, 152, 14}, 0xFF3A2E52u);
    }
    // Torches between the windows.
    for (const double x : {275.0, 525.0}) {
        fill(image, {static_cast<int32_t>(x) - 8, 316, 16, 8}, 0xFF4A3C30u);
        fill(image, {static_cast<int32_t>(x) - 3, 300, 6, 18}, 0xFF4A3C30u);
        // The glow lies beneath the flame, and the smaller pale drop inside the larger one makes
        // its core.
        halo(image, x, 286, 50, 0xFFFFB040u, 90);
        drop(image, all, x, 292, 7, 0xFFFFB040u);
        drop(image, all, x, 294, 3.5, 0xFFFFF0B0u);
    }
    fill(image, {0, 520, image.width, 80}, 0xFF1A1428u);
}

void firstCastle(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF8C8A9Cu}, {520, 0xFF6C6A7Cu}});
    for (int32_t row = 1; row < 13; ++row) {
        fill(image, {0, row * 44, image.width, 1}, 0xFF7C7A8Eu);
    }
    // High windows of warm light, their beams falling into the hall.
    Glaze beams(image);
    for (const double cx : {190.0, 400.0, 610.0}) {
        // A beam is 60 wide at row 120 and 100 wide at row 520, and leans to the right on its way
        // down.
        polygon(beams.layer(), beams.all(), {{cx - 30, 120}, {cx + 30, 120}, {cx + 110, 520}, {cx + 10, 520}},
                withAlpha(0xFFFFF0C0u, 46));
    }
    // Blended before the windows, pillars and banners are drawn, so the light lies on the back
    // wall and those stay opaque in front of it.
    beams.over(image);
    for (const double cx : {190.0, 400.0, 610.0}) {
        // The dark shape is drawn first and is 6 larger at the rim, sides and foot than the light
        // one, which leaves the window's frame.
        ellipse(image, all, cx, 100, 34, 34, 0xFF5A5868u);
        fill(image, {static_cast<int32_t>(cx) - 34, 100, 68, 160}, 0xFF5A5868u);
        ellipse(image, all, cx, 100, 28, 28, 0xFFF8E4B0u);
        fill(image, {static_cast<int32_t>(cx) - 28, 100, 56, 154}, 0xFFF8E4B0u);
        fill(image, {static_cast<int32_t>(cx) - 2, 72, 4, 182}, 0xFF5A5868u);
    }
    // Pillars, and banners hung between them.
    for (const int32_t x : {52, 272, 472, 692}) {
        fill(image, {x, 40, 56, 480}, 0xFFC4C0CCu);
        fill(image, {x, 40, 10, 480}, 0xFFA8A4B4u);
        fill(image, {x + 44, 40, 6, 480}, 0xFFDCD8E4u);
        fill(image, {x - 8, 28, 72, 18}, 0xFFB4B0BEu);
        fill(image, {x - 8, 500, 72, 20}, 0xFFB4B0BEu);
    }
    for (const double cx : {190.0, 400.0, 610.0}) {
        const double l = cx - 35, r = cx + 35;
        polygon(image, all, {{l, 278}, {r, 278}, {r, 440}, {cx, 414}, {l, 440}}, 0xFFE0B040u);
        // The red cloth is set inside the gold one, so the gold shows as its border. The middle
        // point of the lower edge lies higher than the corners, which cuts the notch in the tail.
        polygon(image, all, {{l + 4, 282}, {r - 4, 282}, {r - 4, 430}, {cx, 406}, {l + 4, 430}}, 0xFFA82434u);
        diamond(image, all, cx, 340, 16, 24, 0xFFE0B040u);
        diamond(image, all, cx, 340, 8, 13, 0xFFA82434u);
        fill(image, {static_cast<int32_t>(l) - 6, 272, 82, 6}, 0xFF6A5030u);
    }
    fill(image, {0, 520, image.width, 80}, 0xFF7A1C28u);
    fill(image, {0, 520, image.width, 4}, 0xFFE0B040u);
}

void lastNight(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF06030Cu}, {600, 0xFF2C0C2Eu}});
    stars(image, 77, 130, 520, 0xFFFFE8F0u, 0xFF8A6A8Au);
    Glaze aurora(image);
    for (int i = 0; i < 2; ++i) {
        Point last{0, 140.0 + i * 60};
        for (double x = 10; x <= 800; x += 10) {
            // Each ribbon is a chain of 80 strokes across the 800 columns, sinking 800 * 0.05 = 40
            // rows on the way. The second lies 60 rows lower with a longer wave, so the two don't
            // run parallel.
            const Point next{x, 140 + i * 60 + 36 * wave(x, 330 + i * 70, 0.2 * i) + x * 0.05};
            stroke(aurora.layer(), aurora.all(), last, next, 18, withAlpha(i == 0 ? 0xFF40C8A0u : 0xFFA040C0u, 56));
            last = next;
        }
    }
    aurora.over(image);
    // The moon follows the aurora and covers it where they meet.
    halo(image, 560, 176, 170, 0xFFC02840u, 70);
    ellipse(image, all, 560, 176, 100, 100, 0xFFB82440u);
    ellipse(image, all, 530, 150, 22, 18, 0xFF9A1C36u);
    ellipse(image, all, 600, 210, 30, 22, 0xFF9A1C36u);
    ellipse(image, all, 586, 130, 12, 10, 0xFF9A1C36u);
    // Ruins adrift in the dark.
    for (const auto& [x, y, w] : std::array<std::array<double, 3>, 3>{{{150, 330, 120}, {420, 430, 90}, {690, 360, 140}}}) {
        // A flat top tapers to a point 64 rows below, so the block seems to float. Its two broken
        // pillars end at the top edge.
        polygon(image, all, {{x - w / 2, y}, {x + w / 2, y}, {x + w / 4, y + 30}, {x, y + 64}, {x - w / 4, y + 26}},
                0xFF1C1024u);
        fill(image, {static_cast<int32_t>(x - w / 3), static_cast<int32_t>(y) - 50, 14, 50}, 0xFF2A1C34u);
        fill(image, {static_cast<int32_t>(x + w / 6), static_cast<int32_t>(y) - 30, 14, 30}, 0xFF2A1C34u);
    }
    below(image, 0xFF120A18u, [](double x) {
        // The test is true in the middle fifth of the period, 32 of 160 columns: the first tower
        // stands at about columns 24 to 56. Being a step and not a slope, it gives the towers
        // upright sides 70 rows high.
        const double tower = peaks(x, 160, 0.25) > 0.8 ? 70 : 0;
        return 520 - tower - 10 * wave(x, 90, 0.1);
    });
}

void whiteMist(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFFCCD6E4u}, {600, 0xFFEEF2F6u}});
    halo(image, 600, 140, 110, 0xFFFFFFFFu, 120);
    ellipse(image, all, 600, 140, 40, 40, 0xFFF8F8F4u);
    // The depth here comes from alternating trunks and mist: far trunks, mist, birches, mist, then
    // the two near birches. Moving a layer changes how much haze lies over the trunks.
    for (int32_t i = 0; i < 18; ++i) {
        fill(image, {10 + i * 45 + (i % 2) * 12, 0, 6, 520}, 0xFFBAC4D2u);
    }
    for (int i = 0; i < 5; ++i) {
        glow(image, i * 200.0, 380, 200, 56, 0xFFFFFFFFu, 150);
    }
    // Birches: white trunks with their dark marks, nearer ones larger.
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t x = 60 + i * 110;
        fill(image, {x, 0, 14, 530}, 0xFFE4E8ECu);
        // The first mark starts at a row of its own for a tree (30, 67, 54 and so on), so that
        // marks don't line up across the wood.
        for (int32_t y = 30 + (i * 37) % 50; y < 520; y += 46) {
            // Marks are 46 apart, so y / 46 grows by one each time and they swap sides. Shift and
            // width, 5 + 9, just fit the trunk's 14.
            fill(image, {x + (y / 46 % 2) * 5, y, 9, 3}, 0xFF7A8494u);
        }
    }
    for (int i = 0; i < 5; ++i) {
        glow(image, 100 + i * 180.0, 480, 180, 44, 0xFFFFFFFFu, 170);
    }
    for (const int32_t x : {30, 736}) {
        fill(image, {x, 0, 32, 540}, 0xFFF4F4F2u);
        for (int32_t y = 20; y < 530; y += 38) {
            fill(image, {x + (y / 38 % 3) * 6, y, 16, 4}, 0xFF4E5666u);
        }
        // The branch rises towards the middle of the picture, so its direction depends on which
        // side the trunk stands.
        stroke(image, all, {x + 16.0, 120}, {x + (x < 400 ? 110.0 : -80.0), 60}, 4, 0xFF8A92A0u);
    }
    below(image, 0xFFD8DEE6u, [](double x) { return 528 + 6 * wave(x, 240, 0.4); });
}

void blackShrine(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF05050Cu}, {600, 0xFF12122Au}});
    // The hall's pillars, nearer and brighter towards the sides.
    constexpr std::array<std::array<int32_t, 2>, 4> pillars{{{60, 12}, {140, 20}, {250, 32}, {370, 48}}};
    for (size_t i = 0; i < pillars.size(); ++i) {
        // Dividing by 3, the last index, gives the outermost pair the full second colour. A fifth
        // pair would need a 4 here.
        const uint32_t colour = mix(0xFF14142Au, 0xFF24243Cu, static_cast<double>(i) / 3);
        for (const int side : {-1, 1}) {
            // An entry holds the distance from the middle, column 400, and the width. The first
            // pair covers columns 334 to 346 and 454 to 466.
            const int32_t x = 400 + side * pillars[i][0] - pillars[i][1] / 2;
            fill(image, {x, 0, pillars[i][1], 520}, colour);
        }
        // A beam joins the two pillars of a pair. Outer beams sit higher and are thicker, from row
        // 90 for the innermost to row 24 for the outermost, which gives the hall its perspective.
        fill(image, {400 - pillars[i][0], 90 - static_cast<int32_t>(i) * 22, 2 * pillars[i][0], 8 + static_cast<int32_t>(i) * 2},
             colour);
    }
    // A dark gate with its rope and paper strips.
    const uint32_t gate = 0xFF2E1A34u;
    fill(image, {354, 250, 14, 260}, gate);
    fill(image, {432, 250, 14, 260}, gate);
    fill(image, {334, 236, 132, 14}, gate);
    fill(image, {346, 272, 108, 8}, gate);
    stroke(image, all, {354, 290}, {446, 290}, 5, 0xFF5A5060u);
    for (const double x : {372.0, 400.0, 428.0}) {
        polygon(image, all, {{x - 4, 292}, {x + 4, 292}, {x - 2, 304}, {x + 5, 316}, {x - 3, 316}, {x - 6, 304}},
                0xFF8A90A8u);
    }
    // Ghost fires hanging in the dark, mirrored on the floor.
    const std::array<std::pair<double, double>, 5> fires{{{180, 260}, {620, 230}, {300, 400}, {520, 380}, {400, 160}}};
    for (const auto& [x, y] : fires) {
        halo(image, x, y, 50, 0xFF5070FFu, 110);
        drop(image, all, x, y, 9, 0xFF8CA8FFu);
        drop(image, all, x, y + 2, 4, 0xFFD8E4FFu);
    }
    fill(image, {0, 510, image.width, 90}, 0xFF0C0C18u);
    Glaze mirror(image);
    for (const auto& [x, y] : fires) {
        // The height above the floor is squeezed to a tenth: a fire at row 160 is mirrored at 540,
        // one at 400 at 564. The floor must be filled before this layer is blended, or it would
        // hide the reflections.
        ellipse(mirror.layer(), mirror.all(), x, 540 + (y - 160) * 0.1, 26, 5, withAlpha(0xFF5070FFu, 70));
    }
    mirror.over(image);
}

void shardDream(Image& image)
{
    const Box all = wholeOf(image);
    sky(image, {{0, 0xFF5C4484u}, {300, 0xFFD89AC0u}, {600, 0xFFF6D6C8u}});
    // The three drops, faint in the sky.
    Glaze drops(image);
    for (const auto& [x, y] : std::array<std::pair<double, double>, 3>{{{340, 158}, {400, 134}, {460, 158}}}) {
        // The drops are thinned by their alpha so that the sky shows through them.
        drop(drops.layer(), drops.all(), x, y, 22, withAlpha(0xFFCFF4FFu, 90));
    }
    drops.over(image);
    fill(image, {0, 470, image.width, 130}, 0xFFE8B8C8u);
    for (int32_t y = 478; y < image.height; y += 16) {
        fill(image, {0, y, image.width, 2}, 0xFFF8DCE4u);
    }
    for (const auto& [x, y] : std::array<std::pair<double, double>, 3>{{{150, 390}, {450, 430}, {700, 370}}}) {
        glow(image, x, y, 130, 40, 0xFFFCE4EEu, 200);
        glow(image, x - 30, y - 20, 70, 36, 0xFFFCE4EEu, 200);
        glow(image, x + 40, y - 16, 60, 30, 0xFFFCE4EEu, 200);
    }
    // Shards of memory adrift, each lit on one side.
    constexpr std::array<uint32_t, 3> colours{0xFF9AE8F8u, 0xFFF8B4E0u, 0xFFE8D8FFu};
    Scatter at(33);
    for (int i = 0; i < 14; ++i) {
        // The draws are taken in the order of the names: x, y, then ry. The width follows from the
        // height, so the shards keep one slender shape at any size.
        const double x = at.between(40, 760), y = at.between(150, 440), ry = at.between(12, 30), rx = ry * 0.38;
        halo(image, x, y, ry * 1.6, colours[static_cast<size_t>(i) % 3], 60);
        diamond(image, all, x, y, rx, ry, colours[static_cast<size_t>(i) % 3]);
        // Covers the left half of the diamond with a brighter shade of the same colour, which
        // makes one side look lit.
        polygon(image, all, {{x - rx, y}, {x, y - ry}, {x, y + ry}}, shade(colours[static_cast<size_t>(i) % 3], 1.5));
    }
}

// Where a tile's surface lies: the ground under (or over) a line across it.
template <typename Surface>
void slope(Image& image, const Box& cell, bool floor, uint32_t colour, Surface surface)
{
    for (int32_t x = cell.x; x < cell.right(); ++x) {
        // a runs from 0 to 1 across the cell, taken at the column's middle, and surface answers
        // how far down the edge lies as a part of the height. In a cell of 32 by 32, 1 - a at
        // column 16 is 0.484, so 15.5, which std::lrint rounds to the even 16 by default.
        const double a = (x - cell.x + 0.5) / cell.width;
        const int32_t edge = cell.y + static_cast<int32_t>(std::lrint(surface(a) * cell.height));
        if (floor) {
            fill(image, {x, edge, 1, cell.bottom() - edge}, colour);
        } else {
            fill(image, {x, cell.y, 1, edge - cell.y}, colour);
        }
    }
}

// The face of the ground at a pixel of its cell.
uint32_t groundFace(const TilePalette& palette, int32_t lx, int32_t ly, int32_t w, int32_t h)
{
    // Marks one pixel in 23 along a row, shifted from row to row, so it looks strewn while being
    // fixed by the place in the cell. Equal tiles therefore get equal specks.
    const bool speck = (lx * 7 + ly * 11) % 23 == 0;
    switch (palette.masonry) {
    case Masonry::Bricks: {
        // Two courses fill a cell. With 32 by 32, the level joints lie in rows 0 and 16, and the
        // upright one in column 0 above and column 16 below. The cell must be at least 2 high, or
        // h / 2 would be a zero divisor.
        const int32_t course = ly / (h / 2);
        const bool joint = ly % (h / 2) == 0 || (lx + course * w / 2) % w == 0;
        return joint ? palette.joint : (speck ? palette.light : palette.body);
    }
    case Masonry::Earth:
        if (speck || (lx * 3 + ly * 5) % 53 == 1) {
            return palette.light;
        }
        // Dashes in row 11 of each 16: nine columns drawn, three left out.
        return ly % 16 == 11 && lx / 3 % 4 != 0 ? palette.joint : palette.body;
    case Masonry::Rock: {
        // Stones of three courses, their joints staggered, each lit along
        // its upper edge.
        const int32_t y = ly * 32 / h, x = lx * 32 / w;
        const int32_t course = y < 12 ? 0 : y < 23 ? 1 : 2;
        const int32_t courseTop = course == 0 ? 0 : course == 1 ? 12 : 23;
        const bool upright = course == 0 ? x == 18 : course == 1 ? (x == 7 || x == 26) : x == 14;
        if (y == courseTop || upright) {
            return palette.joint;
        }
        // The row just below the joint takes the light colour. The joint has to be tested before
        // this, as it would otherwise lose pixels to the specks.
        return y == courseTop + 1 || speck ? palette.light : palette.body;
    }
    }
    // Reached for a masonry value without a case of its own; the ground is then plain.
    return palette.body;
}

void groundTexture(Image& image, const Box& cell, uint32_t background, const TilePalette& palette, bool litTop)
{
    for (int32_t y = cell.y; y < cell.bottom(); ++y) {
        for (int32_t x = cell.x; x < cell.right(); ++x) {
            // The background colour alone tells empty from solid, so the palette's body, light and
            // joint colours must differ from it. If one matched, those pixels would count as empty
            // in the search for the top below.
            if (image.at(x, y) != background) {
                image.at(x, y) = groundFace(palette, x - cell.x, y - cell.y, cell.width, cell.height);
            }
        }
    }
    if (!litTop) {
        return;
    }
    // The walkable top of the ground, its own colour with a lighter edge.
    for (int32_t x = cell.x; x < cell.right(); ++x) {
        for (int32_t y = cell.y; y < cell.bottom(); ++y) {
            // The first solid pixel from above is the surface of that column, on flat ground and
            // slopes alike. The search then stops, so nothing deeper in the column is touched.
            if (image.at(x, y) != background) {
                fill(image, {x, y, 1, 4}, palette.top);
                // Must follow the fill, which covers this pixel too: one lighter row over three in
                // the plain top colour.
                image.at(x, y) = shade(palette.top, 1.25);
                break;
            }
        }
    }
}

// The stage's motif in the faint layer behind its rooms.
void driftMotif(Image& image, const Box& cell, Drift drift, uint32_t colour)
{
    // Small, so that the layer shows the rooms scroll without crowding them.
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // Sizes below are parts of this reduced width and height, so the motifs scale with the cell,
    // while the stroke widths are fixed in pixels.
    const double w = cell.width * 0.65, h = cell.height * 0.65;
    switch (drift) {
    case Drift::Seed:
        for (int k = 0; k < 6; ++k) {
            const double a = k * PI / 3;
            // Six spokes, a sixth of a turn apart; the longer stroke after the loop is the stem.
            stroke(image, cell, {cx, cy}, {cx + std::cos(a) * w * 0.18, cy + std::sin(a) * h * 0.18}, 1.2, colour);
        }
        stroke(image, cell, {cx, cy}, {cx + w * 0.08, cy + h * 0.3}, 1.2, colour);
        break;
    case Drift::Petal:
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * PI / 5;
            ellipse(image, cell, cx + std::cos(a) * w * 0.1, cy + std::sin(a) * h * 0.1, w * 0.07, h * 0.07, colour);
        }
        // The flower's middle has a colour of its own, whatever the palette gives for the petals.
        ellipse(image, cell, cx, cy, w * 0.05, h * 0.05, 0xFFF8E070u);
        break;
    case Drift::Leaf:
        polygon(image, cell, {{cx - w * 0.2, cy + h * 0.1}, {cx, cy - h * 0.15}, {cx + w * 0.2, cy - h * 0.1}, {cx, cy + h * 0.15}},
                colour);
        stroke(image, cell, {cx - w * 0.2, cy + h * 0.1}, {cx + w * 0.2, cy - h * 0.1}, 1, shade(colour, 0.6));
        break;
    case Drift::Bubble:
        ring(image, cell, cx, cy, w * 0.2, w * 0.14, colour);
        ellipse(image, cell, cx - w * 0.07, cy - h * 0.07, w * 0.04, h * 0.04, colour);
        break;
    case Drift::Mote:
    case Drift::Star:
        // A tall and a wide diamond crossed make a star with four points; both names share it.
        diamond(image, cell, cx, cy, w * 0.12, h * 0.3, colour);
        diamond(image, cell, cx, cy, w * 0.3, h * 0.12, colour);
        break;
    case Drift::Ember:
        diamond(image, cell, cx, cy, w * 0.1, h * 0.16, colour);
        diamond(image, cell, cx, cy, w * 0.04, h * 0.07, 0xFFFFF0B0u);
        break;
    case Drift::Snowflake:
        for (int k = 0; k < 3; ++k) {
            // Three strokes through the centre give six arms. The quarter turn added makes the
            // first one upright.
            const double a = k * PI / 3 + PI / 2;
            stroke(image, cell, {cx - std::cos(a) * w * 0.22, cy - std::sin(a) * h * 0.22},
                   {cx + std::cos(a) * w * 0.22, cy + std::sin(a) * h * 0.22}, 1.5, colour);
        }
        break;
    case Drift::Wisp:
        drop(image, cell, cx, cy + h * 0.08, w * 0.11, colour);
        break;
    case Drift::Shard:
        diamond(image, cell, cx, cy, w * 0.08, h * 0.3, colour);
        break;
    }
}

void tile(Image& image, const Box& cell, int32_t index, const TilePalette& palette, uint32_t background)
{
    const int32_t w = cell.width, h = cell.height;
    const uint32_t solid = palette.body;
    // The index is the frame's number on the sheet, so the cases can't be renumbered without
    // moving the tiles. Cases that break leave a flat outline for groundTexture after the switch;
    // those that return have finished their own colours and must not reach it.
    switch (index) {
    case 0: return;  // the empty cell a room never draws keeps the key colour
    case 1: {        // a foothold: a plank to stand on, passed from below
        const uint32_t dark = shade(palette.plank, 0.65);
        // The plank fills the top quarter and two short brackets hang below it. In a cell of 32
        // that is rows 0 to 7, with brackets at columns 8 to 10 and 21 to 23 down to row 15.
        fill(image, {cell.x, cell.y, w, h / 4}, palette.plank);
        fill(image, {cell.x, cell.y, w, 2}, shade(palette.plank, 1.4));
        fill(image, {cell.x, cell.y + h / 4 - 1, w, 1}, dark);
        fill(image, {cell.x + w / 4, cell.y + h / 4, 3, h / 4}, dark);
        fill(image, {cell.x + 3 * w / 4 - 3, cell.y + h / 4, 3, h / 4}, dark);
        return;
    }
    case 2: fill(image, cell, solid); break;
    case 3: slope(image, cell, true, solid, [](double a) { return 1.0 - a; }); break;
    case 4: slope(image, cell, true, solid, [](double a) { return a; }); break;
    // The gentle slopes come in pairs that span two cells: 5 climbs from the floor to half height
    // and 6 goes on to the top, while 7 falls from the top to half height and 8 goes on to the
    // floor. The answers must agree where they meet, or a step would appear.
    case 5: slope(image, cell, true, solid, [](double a) { return 1.0 - a / 2; }); break;
    case 6: slope(image, cell, true, solid, [](double a) { return 0.5 - a / 2; }); break;
    case 7: slope(image, cell, true, solid, [](double a) { return a / 2; }); break;
    case 8: slope(image, cell, true, solid, [](double a) { return 0.5 + a / 2; }); break;
    // For ceilings the part above the line is solid. This one thickens to the right, 10 to the
    // left, and 14 starts at half the cell and thins out to the right.
    case 9: slope(image, cell, false, solid, [](double a) { return a; }); break;
    case 10: slope(image, cell, false, solid, [](double a) { return 1.0 - a; }); break;
    case 11:
        // A sign post standing on the ground: read it with up. The same on
        // every stage, so a player knows it wherever she meets it.
        fill(image, {cell.x + w / 2 - 2, cell.y + h / 3, 4, h - h / 3}, 0xFF5A3A1Cu);
        panel(image, {cell.x + 2, cell.y + 2, w - 4, h / 2}, 3, 2, 0xFFE8C888u, 0xFF5A3A1Cu);
        fill(image, {cell.x + 6, cell.y + 8, w - 12, 2}, 0xFF5A3A1Cu);
        fill(image, {cell.x + 6, cell.y + 13, w - 16, 2}, 0xFF5A3A1Cu);
        return;
    case 12: driftMotif(image, cell, palette.drift, palette.driftColour); return;
    case 13:
        // A door: planks in a frame, with a handle.
        fill(image, cell, 0xFF4A2C14u);
        fill(image, {cell.x + 3, cell.y, w - 6, h}, 0xFF9A6434u);
        // Lines between the planks, a third of the inner width apart: columns 11, 19 and 27 in a
        // cell of 32. The step is a whole number and must not reach zero, so the cell has to be at
        // least 9 wide.
        for (int32_t x = cell.x + 3 + (w - 6) / 3; x < cell.right() - 3; x += (w - 6) / 3) {
            fill(image, {x, cell.y, 1, h}, 0xFF6A4420u);
        }
        ellipse(image, cell, cell.x + w * 0.25, cell.y + h * 0.55, 2.5, 2.5, 0xFFF0D060u);
        return;
    case 14: slope(image, cell, false, solid, [](double a) { return 0.5 - a / 2; }); break;
    case 16:
        // Ground under more ground: no top of its own.
        fill(image, cell, solid);
        // Calls the texture itself, because the call after the switch would give this index a lit
        // top.
        groundTexture(image, cell, background, palette, false);
        return;
    case 15:
        // Water, drawn over the room half see-through; alike on every stage,
        // so that it reads as water wherever it lies.
        fill(image, cell, 0xFF3070D0u);
        for (int32_t x = cell.x; x < cell.right(); ++x) {
            // The crest moves within the top few rows and repeats about every 15.7 columns, so a
            // cell 32 wide holds two waves and nearly joins up with the same tile beside it.
            const int32_t crest = cell.y + static_cast<int32_t>(2 + 2 * std::sin((x - cell.x) * 0.4));
            fill(image, {x, crest, 1, 2}, 0xFFB0E0FFu);
        }
        return;
    default: return;
    }
    // Ceilings have no walkable top.
    groundTexture(image, cell, background, palette, index != 9 && index != 10 && index != 14);
}

}  // namespace

void drawBackdrop(Image& image, Scenery scenery)
{
    // The painters start by covering the whole image, so its former content doesn't matter. A
    // value without a case leaves the image as it was.
    switch (scenery) {
    case Scenery::TrainingField: trainingField(image); return;
    case Scenery::HerbGarden: herbGarden(image); return;
    case Scenery::WindForest: windForest(image); return;
    case Scenery::WaterCave: waterCave(image); return;
    case Scenery::EarthShrine: earthShrine(image); return;
    case Scenery::FireFort: fireFort(image); return;
    case Scenery::DarkTower: darkTower(image); return;
    case Scenery::FirstCastle: firstCastle(image); return;
    case Scenery::LastNight: lastNight(image); return;
    case Scenery::WhiteMist: whiteMist(image); return;
    case Scenery::BlackShrine: blackShrine(image); return;
    case Scenery::ShardDream: shardDream(image); return;
    }
}

void drawTileSheet(Image& image, const PictureEntry& entry, const TilePalette& palette, uint32_t ground)
{
    // At least one column, so that a sheet narrower than its cell doesn't divide by zero below.
    // The cell width itself must not be zero.
    const int32_t columns = std::max(1, entry.width / entry.cellWidth);
    for (int32_t i = 0; i < entry.frames; ++i) {
        // Frames run left to right, then down. With a sheet 256 wide and cells of 32 there are 8
        // columns, so frame 10 lies in column 2 of row 1, at (64, 32).
        const Box cell{i % columns * entry.cellWidth, i / columns * entry.cellHeight, entry.cellWidth, entry.cellHeight};
        // Here `ground` is the background to tell empty pixels by, not a colour to paint with; the
        // sheet has to be filled with it beforehand.
        tile(image, cell, i, palette, ground);
    }
}

}  // namespace morva::datagen
