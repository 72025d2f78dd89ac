#include "tools/datagen/ScreenArt.h"

#include "tools/datagen/FigureArt.h"
#include "tools/datagen/StageArt.h"
#include "tools/datagen/StageLooks.h"

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

// The front end's colours: a night-blue ground, panels a shade lighter, the
// chosen state lit in gold.
constexpr uint32_t GROUND_TOP = 0xFF141B33u;
constexpr uint32_t GROUND_BOTTOM = 0xFF2A3766u;
constexpr uint32_t PANEL = 0xFF27345Eu;
constexpr uint32_t PANEL_EDGE = 0xFF7F90C8u;
constexpr uint32_t LIT_PANEL = 0xFF4B62B0u;
constexpr uint32_t LIT_EDGE = 0xFFFFD860u;
constexpr uint32_t TEXT = 0xFFD6DCF2u;
constexpr uint32_t LIT_TEXT = 0xFFFFFFFFu;
constexpr uint32_t HEADING = 0xFFFFE8A0u;

using Painter = std::function<void(Image&, const PictureEntry&, WordWriter&)>;

// Paths made up at run time live as long as the table that names them.
std::string_view kept(std::string path)
{
    static std::deque<std::string> paths;
    paths.push_back(std::move(path));
    return paths.back();
}

// One state of a button: a framed panel, the words in it; the chosen state
// brighter with a gold edge. `inset` keeps it clear of neighbours that the
// scene lays over its edges.
void button(Image& image, WordWriter& words, const Box& state, const Words& text, bool lit, int32_t inset = 0,
            int32_t insetY = 0)
{
    const Box box{state.x + 2 + inset, state.y + 2 + insetY, state.width - 4 - 2 * inset, state.height - 4 - 2 * insetY};
    panel(image, box, std::min(10, box.height / 3), lit ? 3 : 2, lit ? LIT_PANEL : PANEL, lit ? LIT_EDGE : PANEL_EDGE);
    const Box inside{box.x + 6, box.y + 3, box.width - 12, box.height - 6};
    words.write(text, inside, std::min(26, inside.height - 2), lit ? LIT_TEXT : TEXT);
}

// A two-state picture of one button: normal above, chosen below (or left
// and right).
Painter twoState(Words text, int32_t inset = 0, int32_t insetY = 0)
{
    return [text = std::move(text), inset, insetY](Image& image, const PictureEntry& entry, WordWriter& words) {
        const bool across = entry.cut == Cut::TwoStateH;
        for (int32_t state = 0; state < 2; ++state) {
            const Box box = across ? Box{state * entry.cellWidth, 0, entry.cellWidth, entry.height}
                                   : Box{0, state * entry.cellHeight, entry.width, entry.cellHeight};
            button(image, words, box, text, state == 1, inset, insetY);
        }
    };
}

// A plain label on a panel.
Painter label(Words text, int32_t height, uint32_t colour = TEXT)
{
    return [text = std::move(text), height, colour](Image& image, const PictureEntry&, WordWriter& words) {
        const Box box = wholeOf(image);
        panel(image, box, 6, 2, withAlpha(PANEL, 230), PANEL_EDGE);
        words.write(text, {box.x + 6, box.y + 2, box.width - 12, box.height - 4}, height, colour);
    };
}

// Words alone on a see-through ground (banners, headings over the stage).
Painter banner(Words text, int32_t height, uint32_t colour, uint32_t band)
{
    return [text = std::move(text), height, colour, band](Image& image, const PictureEntry&, WordWriter& words) {
        const Box box = wholeOf(image);
        // A band that fades out towards both ends.
        for (int32_t x = 0; x < box.width; ++x) {
            const double edge = std::min(x, box.width - 1 - x) / (box.width * 0.25);
            const uint32_t alpha = static_cast<uint32_t>(std::min(1.0, edge) * (band >> 24));
            fill(image, {x, box.height / 6, 1, box.height * 2 / 3}, withAlpha(band, alpha));
        }
        fill(image, {box.width / 8, box.height / 6, box.width * 3 / 4, 2}, withAlpha(colour, 200));
        fill(image, {box.width / 8, box.height * 5 / 6 - 2, box.width * 3 / 4, 2}, withAlpha(colour, 200));
        words.write(text, {8, box.height / 6 + 2, box.width - 16, box.height * 2 / 3 - 4}, height, colour);
    };
}

Image whiteOf(Image image)
{
    for (uint32_t& pixel : image.pixels) {
        if (pixel >> 24 != 0) {
            pixel = (pixel & 0xFF000000u) | 0xFFFFFFu;
        }
    }
    return image;
}

// A drop of water, its point up.
void drop(Image& image, const Box& clip, double cx, double cy, double r, uint32_t colour)
{
    ellipse(image, clip, cx, cy, r, r, colour);
    polygon(image, clip, {{cx - r * 0.93, cy - r * 0.35}, {cx, cy - r * 2.3}, {cx + r * 0.93, cy - r * 0.35}}, colour);
    ellipse(image, clip, cx - r * 0.35, cy - r * 0.2, r * 0.22, r * 0.3, shade(colour, 1.6));
}

void titleLogo(Image& image, WordWriter& words)
{
    const Box all = wholeOf(image);
    // The scene draws it 50 pixels left of the screen's edge.
    const Box shown{60, 0, image.width - 60, image.height};
    for (int i = 0; i < 3; ++i) {
        drop(image, all, shown.x + shown.width / 2.0 + (i - 1) * 34, 34 + (i == 1 ? 0 : 8), 11, 0xFF5AB4F0u);
    }
    words.write(Words{u"モルヴァ", u"MORVA"}, {shown.x, 52, shown.width, 62}, 56, 0xFFFFF4D0u);
    words.write(Words{u"－三つの雫－", u"- THREE DROPS -"}, {shown.x, 116, shown.width, 34}, 26, 0xFFA8D8FFu);
}

// The title menu's scrolling sky: night at the top, dawn at the foot, hills.
void menuBack(Image& image)
{
    gradient(image, wholeOf(image), 0xFF070B1Eu, 0xFF6A5A8Cu);
    gradient(image, {0, 800, image.width, 300}, 0xFF6A5A8Cu, 0xFFE0A070u);
    uint32_t seed = 12345;
    for (int i = 0; i < 180; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int32_t x = static_cast<int32_t>(seed >> 8) % image.width;
        seed = seed * 1103515245u + 12345u;
        const int32_t y = static_cast<int32_t>(seed >> 8) % 760;
        const int32_t size = 1 + static_cast<int32_t>(seed >> 4) % 2;
        fill(image, {x, y, size, size}, 0xFFFFFFE0u);
    }
    const Box all = wholeOf(image);
    for (int i = 0; i < 6; ++i) {
        ellipse(image, all, 80 + i * 150, 1080, 190, 110 + (i % 3) * 25, i % 2 ? 0xFF2C3A2Eu : 0xFF24302Au);
    }
}

// The stage-select map's nodes (the map's own layout) and its ways.
struct MapNode {
    int32_t id;
    int32_t x;
    int32_t y;
};
constexpr std::array<MapNode, 12> kNodes{{{0, 30, 299},
                                          {101, 29, 452},
                                          {102, 63, 210},
                                          {103, 720, 148},
                                          {104, 382, 297},
                                          {1, 285, 352},
                                          {2, 435, 435},
                                          {3, 518, 312},
                                          {4, 613, 483},
                                          {5, 792, 342},
                                          {6, 792, 272},
                                          {7, 370, 121}}};

struct Locus {
    std::string_view name;
    int32_t from;
    int32_t to;
    int32_t left;
    int32_t top;
};
constexpr std::array<Locus, 11> kLoci{{{"locus_Tr-EX1", 0, 101, 0, 0},
                                       {"locus_Tr-Ex2", 0, 102, 0, 0},
                                       {"locus_Stg3-EX3", 3, 103, 285, 125},
                                       {"locus_Stg1-EX4", 1, 104, 272, 239},
                                       {"locus_Tr-Stg1", 0, 1, 0, 0},
                                       {"locus_Stg1-Stg2", 1, 2, 0, 0},
                                       {"locus_Stg2-Stg3", 2, 3, 288, 0},
                                       {"locus_Stg3-Stg4", 3, 4, 288, 0},
                                       {"locus_Stg4-Stg5", 4, 5, 544, 0},
                                       {"locus_Stg5-Stg6", 5, 6, 768, 0},
                                       {"locus_Stg6-Stg7", 6, 7, 286, 1}}};

const Locus* locusNamed(std::string_view path)
{
    for (const Locus& locus : kLoci) {
        if (path.find(locus.name) != std::string_view::npos) {
            return &locus;
        }
    }
    return nullptr;
}

// A dashed way between two nodes, in the locus picture's own pixels.
void locus(Image& image, const Locus& way)
{
    const Point a = mapNodeCentre(way.from), b = mapNodeCentre(way.to);
    const Point from{a.x - way.left, a.y - way.top}, to{b.x - way.left, b.y - way.top};
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = std::max(1, static_cast<int>(length / 14));
    const Box all = wholeOf(image);
    for (int i = 0; i < steps; ++i) {
        const double t0 = (i + 0.2) / steps, t1 = (i + 0.75) / steps;
        const Point p0{from.x + (to.x - from.x) * t0, from.y + (to.y - from.y) * t0};
        const Point p1{from.x + (to.x - from.x) * t1, from.y + (to.y - from.y) * t1};
        stroke(image, all, p0, p1, 8, 0xFF402810u);
        stroke(image, all, p0, p1, 5, 0xFFF0C060u);
    }
}

// The map: a sea, one large island, hills in the north and a forest.
void mapBackground(Image& image)
{
    const Box all = wholeOf(image);
    gradient(image, all, 0xFF1E4E7Au, 0xFF2A6A9Au);
    polygon(image, all,
            {{0, 120}, {150, 60}, {330, 70}, {520, 40}, {700, 80}, {800, 110}, {800, 560}, {640, 590}, {420, 560},
             {200, 590}, {0, 560}},
            0xFF6C9C4Cu);
    polygon(image, all,
            {{20, 140}, {160, 90}, {340, 100}, {520, 70}, {690, 110}, {780, 140}, {780, 540}, {630, 565}, {420, 535},
             {200, 565}, {20, 540}},
            0xFF86B25Au);
    for (int i = 0; i < 7; ++i) {
        const double x = 140 + i * 80;
        const double peak = 120.0 + (i % 2) * 20;
        polygon(image, all, {{x - 50, 200}, {x, peak}, {x + 50, 200}}, 0xFF7A6A50u);
        polygon(image, all, {{x - 16, peak + 20}, {x, peak}, {x + 16, peak + 20}}, 0xFFF0F0F0u);
    }
    for (int i = 0; i < 12; ++i) {
        const double x = 120 + (i % 4) * 28, y = 400 + (i / 4) * 26;
        ellipse(image, all, x, y, 14, 12, 0xFF3C6A30u);
    }
    frame(image, all, 6, 0xFF4A3420u);
}

// The explanation slides in at the top-left of the screen; its board lies
// along the foot of the map, below every node: the stage's name, a line
// about it and a small picture of its place.
void explanation(Image& image, const StageLook& look, WordWriter& words)
{
    const Box board{24, image.height - 96, 600, 84};
    panel(image, board, 10, 3, withAlpha(0xFF1A2244u, 225), 0xFFE8C878u);
    const Box view{board.right() - 106, board.y + 6, 96, 72};
    Image place(800, 600, 0xFF000000u);
    drawBackdrop(place, look.scenery);
    fill(image, {view.x - 2, view.y - 2, view.width + 4, view.height + 4}, 0xFFE8C878u);
    blend(image, shrunk(place, view.width, view.height), view.x, view.y, wholeOf(image));
    const int32_t textWidth = view.x - 10 - (board.x + 14);
    words.write(look.name, {board.x + 14, board.y + 8, textWidth, 38}, 30, HEADING, Align::Left);
    words.write(look.line, {board.x + 14, board.y + 46, textWidth, 30}, 22, TEXT, Align::Left);
}

// The stage-select pause panel: centred on the screen; its entries at the
// rows the cursor stops at (x 297, y 265 .. 389 on the screen).
void mapPause(Image& image, WordWriter& words)
{
    const Box all = wholeOf(image);
    panel(image, all, 14, 3, withAlpha(0xFF182040u, 235), 0xFFE8C878u);
    const int32_t left = 400 - image.width / 2, top = 300 - image.height / 2;
    words.write(Words{u"ポーズ", u"PAUSE"}, {0, 8, image.width, 44}, 34, HEADING);
    const std::array<Words, 5> entries{{{u"とじる", u"CLOSE"},
                                        {u"セーブ", u"SAVE"},
                                        {u"ロード", u"LOAD"},
                                        {u"コンフィグ", u"CONFIG"},
                                        {u"タイトルへ", u"TITLE"}}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const int32_t y = 265 + static_cast<int32_t>(i) * 31 - top;
        words.write(entries[i], {297 + 22 - left, y - 14, image.width - (297 + 22 - left) - 12, 28}, 24, TEXT,
                    Align::Left);
    }
}

// The stage's pause panel: the whole screen; the owned items in two rows of
// eight around (400, 205), the explanation at (120, 310), the two entries at
// the cursor's stops (300, 551) and (530, 551).
void stagePause(Image& image, WordWriter& words)
{
    const Box all = wholeOf(image);
    fill(image, all, 0xE0101830u);
    frame(image, {8, 8, image.width - 16, image.height - 16}, 3, 0xFFE8C878u);
    words.write(Words{u"ポーズ", u"PAUSE"}, {0, 24, image.width, 56}, 42, HEADING);
    words.write(Words{u"持ち物", u"ITEMS"}, {140, 112, 200, 28}, 22, TEXT, Align::Left);
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t column = 0; column < 8; ++column) {
            const int32_t cx = 400 - 224 + column * 64, cy = 205 - 30 + row * 60;
            panel(image, {cx - 28, cy - 26, 56, 52}, 6, 2, 0xFF222C50u, 0xFF56649Au);
        }
    }
    panel(image, {112, 302, 376, 112}, 8, 2, 0xFF1A2244u, 0xFF56649Au);
    fill(image, {40, 520, image.width - 80, 2}, 0xFF56649Au);
    words.write(Words{u"ステージセレクトへ", u"STAGE SELECT"}, {322, 537, 196, 28}, 22, TEXT, Align::Left);
    words.write(Words{u"ゲームにもどる", u"RESUME"}, {552, 537, 220, 28}, 22, TEXT, Align::Left);
}

// The save and load scenes' ground with its heading.
Painter fileScene(Words heading, Words hint)
{
    return [heading = std::move(heading), hint = std::move(hint)](Image& image, const PictureEntry&, WordWriter& words) {
        gradient(image, wholeOf(image), GROUND_TOP, GROUND_BOTTOM);
        words.write(heading, {24, 14, 360, 56}, 46, HEADING, Align::Left);
        fill(image, {24, 74, image.width - 48, 2}, 0xFF56649Au);
        words.write(hint, {24, 80, image.width - 48, 40}, 20, TEXT, Align::Left);
    };
}

// The question before a slot is loaded or written over; the picture is
// centred on the screen and the cursor stops at (520, 420) for yes and
// (625, 420) for no; the slot's record is shown across its middle, from its
// icon at x = 67 to the last digit of its highest combo, whose cell ends at
// x = 728, so the panel reaches past both.
Painter question(Words text)
{
    return [text = std::move(text)](Image& image, const PictureEntry&, WordWriter& words) {
        panel(image, wholeOf(image), 14, 3, withAlpha(0xFF182040u, 240), 0xFFE8C878u);
        words.write(text, {16, 12, image.width - 32, 48}, 30, HEADING);
        const int32_t left = 400 - image.width / 2, top = 300 - image.height / 2;
        // One size for both answers, the one at which the longer fits in
        // the room right of its cursor.
        constexpr int32_t ANSWER_ROOM = 65;
        const Box no{625 + 20 - left, 420 - 16 - top, ANSWER_ROOM, 32};
        const int32_t size = no.width / 3;
        words.write(Words{u"はい", u"YES"}, {520 + 20 - left, no.y, 80, 32}, size, LIT_TEXT, Align::Left);
        words.write(Words{u"いいえ", u"NO"}, no, size, LIT_TEXT, Align::Left);
    };
}

// A slot: a long framed area the record is drawn over.
void saveArea(Image& image, const PictureEntry& entry)
{
    for (int32_t state = 0; state < 2; ++state) {
        const Box box{0, state * entry.cellHeight, entry.width, entry.cellHeight};
        panel(image, {box.x + 2, box.y + 2, box.width - 4, box.height - 4}, 12, state == 1 ? 3 : 2,
              state == 1 ? 0xFF34468Au : PANEL, state == 1 ? LIT_EDGE : PANEL_EDGE);
    }
}

// Digits 0..9, one per cell.
void digits(const PictureEntry& entry, WordWriter& words, uint32_t colour)
{
    for (int32_t i = 0; i < entry.frames; ++i) {
        const Box cell{i % (entry.width / entry.cellWidth) * entry.cellWidth, i / (entry.width / entry.cellWidth) * entry.cellHeight,
                       entry.cellWidth, entry.cellHeight};
        const std::u16string digit(1, static_cast<char16_t>(u'0' + i % 10));
        words.write(digit, cell, entry.cellHeight - 2, colour);
    }
}

// The chapter reached, by the number of chapters opened (0 .. 8).
void chapters(const PictureEntry& entry, WordWriter& words)
{
    const std::array<Words, 9> names{{{u"序章　訓練場", u"PROLOGUE"},
                                      {u"第一章　風の森", u"CHAPTER 1: WIND FOREST"},
                                      {u"第二章　水の洞くつ", u"CHAPTER 2: WATER CAVE"},
                                      {u"第三章　大地のほこら", u"CHAPTER 3: EARTH SHRINE"},
                                      {u"第四章　炎のとりで", u"CHAPTER 4: FIRE FORT"},
                                      {u"第五章　闇の塔", u"CHAPTER 5: DARK TOWER"},
                                      {u"第六章　はじまりの城", u"CHAPTER 6: FIRST CASTLE"},
                                      {u"第七章　カレン", u"CHAPTER 7: KAREN"},
                                      {u"終章", u"EPILOGUE"}}};
    const int32_t columns = entry.width / entry.cellWidth;
    for (int32_t i = 0; i < entry.frames; ++i) {
        const Box cell{i % columns * entry.cellWidth, i / columns * entry.cellHeight, entry.cellWidth, entry.cellHeight};
        // A ribbon, so that a slot with a record stands out from an empty one.
        panel(words.image(), {cell.x, cell.y + 1, cell.width - 40, cell.height - 2}, 6, 2, 0xFF5A3C18u, 0xFFE8C878u);
        words.write(names[static_cast<size_t>(i)], {cell.x + 10, cell.y, cell.width - 56, cell.height}, 24, HEADING,
                    Align::Left);
    }
}

// The config scene's ground: its heading, and how the rows are worked.
void configBackground(Image& image, WordWriter& words)
{
    gradient(image, wholeOf(image), GROUND_TOP, GROUND_BOTTOM);
    words.write(Words{u"コンフィグ", u"CONFIG"}, {20, 20, 360, 56}, 46, HEADING, Align::Left);
    fill(image, {20, 80, image.width - 40, 2}, 0xFF56649Au);
    words.write(Words{u"上下で項目、左右で選んで決定ボタン", u"UP/DOWN: ROW  LEFT/RIGHT: CHOICE"}, {20, 86, 520, 28}, 18,
                TEXT, Align::Left);
}

void volumeBar(Image& image)
{
    const Box all = wholeOf(image);
    roundedBox(image, all, image.height / 2, 0xFF56649Au);
    roundedBox(image, {2, 2, image.width - 4, image.height - 4}, image.height / 2 - 2, 0xFF1A2244u);
    for (int32_t i = 0; i <= 10; ++i) {
        fill(image, {12 + i * (image.width - 26) / 10, 3, 2, image.height - 6}, 0xFF8090C0u);
    }
}

// The slider turns as the value moves: a knob with a mark.
void volumeKnob(Image& image)
{
    const Box all = wholeOf(image);
    const double r = image.width / 2.0;
    ellipse(image, all, r, r, r - 0.5, r - 0.5, 0xFF202840u);
    ellipse(image, all, r, r, r - 2.5, r - 2.5, 0xFFFFD860u);
    stroke(image, all, {r, r}, {r, 3}, 3, 0xFF202840u);
}

// The spinning cursor: a four-pointed star, so its turn shows.
void cursorStar(Image& image)
{
    const Box all = wholeOf(image);
    const double c = image.width / 2.0, r = c - 1;
    polygon(image, all,
            {{c, c - r}, {c + r * 0.28, c - r * 0.28}, {c + r, c}, {c + r * 0.28, c + r * 0.28}, {c, c + r},
             {c - r * 0.28, c + r * 0.28}, {c - r, c}, {c - r * 0.28, c - r * 0.28}},
            0xFFFFD860u);
    ellipse(image, all, c, c, r * 0.22, r * 0.22, 0xFFFF6040u);
    polygon(image, all, {{c - r * 0.1, c - r}, {c + r * 0.1, c - r}, {c, c - r * 0.5}}, 0xFFFF6040u);
    outline(image, all, 0u, 0xFF402810u);
}

// A node of the map: a stone with a flag.
void nodeIcon(Image& image)
{
    const Box all = wholeOf(image);
    const double c = image.width / 2.0;
    ellipse(image, all, c, c + 4, c - 2, c * 0.55, 0xFF403020u);
    ellipse(image, all, c, c + 2, c - 4, c * 0.45, 0xFFD0B080u);
    stroke(image, all, {c, c + 2}, {c, 3}, 2.5, 0xFF403020u);
    polygon(image, all, {{c + 1, 3}, {c + 12, 7}, {c + 1, 12}}, 0xFFE04040u);
}

// The talk window: the lower part of the screen, a face at its top-left
// corner, three lines of text beside it.
void talkArea(Image& image)
{
    const Box all = wholeOf(image);
    fill(image, all, 0u);
    gradient(image, {0, 6, image.width, image.height - 6}, 0xFF1A2450u, 0xFF0C1230u);
    fill(image, {0, 0, image.width, 6}, 0xFFE8C878u);
    fill(image, {0, 6, image.width, 2}, 0xFF402810u);
    frame(image, {190, 18, image.width - 206, image.height - 24}, 1, 0xFF56649Au);
}

// A speech balloon of the stage's talks: the message lies in its lower part,
// the tail points up to the face of its side.
void balloon(Image& image, bool playerSide)
{
    const Box all = wholeOf(image);
    const Box body{4, 120, image.width - 8, image.height - 124};
    const double tailX = playerSide ? 60 : image.width - 60;
    polygon(image, all, {{tailX - 24, 124.0}, {tailX + (playerSide ? -30.0 : 30.0), 30.0}, {tailX + 24, 124.0}}, 0xFFFFFFFFu);
    panel(image, body, 18, 3, 0xF0182040u, 0xFFFFFFFFu);
    polygon(image, all, {{tailX - 20, 126.0}, {tailX + (playerSide ? -26.0 : 26.0), 38.0}, {tailX + 20, 126.0}},
            0xF0182040u);
}

// The sign board: a board of dark wood, its grain faint, so that the game's
// white page text reads on it whatever the stage shows behind.
void signBoard(Image& image)
{
    const Box all = wholeOf(image);
    panel(image, all, 16, 6, 0xFF4A3220u, 0xFF24160Au);
    frame(image, {14, 14, image.width - 28, image.height - 28}, 2, 0xFFA07C44u);
    for (int32_t y = 40; y < image.height - 20; y += 40) {
        fill(image, {20, y, image.width - 40, 1}, 0xFF563A26u);
    }
    // Nails in the dark edge, clear of where the pages lie.
    for (const int32_t x : {7, image.width - 10}) {
        for (const int32_t y : {7, image.height - 10}) {
            fill(image, {x, y, 3, 3}, 0xFFC8A060u);
        }
    }
}

// The combo counter's pictures. The game centres the haze at half its own
// width from the screen's left edge, the word 80 pixels right of that, and
// the digits' 32-pixel cells 23, 33, 44 and 55 pixels right of it (the
// thousands to the units): 11 pixels apart.
constexpr int32_t COMBO_WORD_OFFSET = 80;
constexpr int32_t COMBO_UNITS_OFFSET = 55;
// A digit of the counter: 3 x 5 dots drawn 2 wide and 5 tall, outlined, so
// that four of them 11 pixels apart stand clear of each other.
constexpr int32_t COMBO_DIGIT_HALF_WIDTH = 4;
constexpr std::array<std::array<uint8_t, 5>, 10> kNarrowDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 2, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

void comboDigits(Image& image, const PictureEntry& entry, uint32_t colour)
{
    constexpr int32_t DOT_WIDTH = 2, DOT_HEIGHT = 5;
    for (int32_t i = 0; i < entry.frames; ++i) {
        const Box cell{i * entry.cellWidth, 0, entry.cellWidth, entry.cellHeight};
        const int32_t left = cell.x + entry.cellWidth / 2 - 3 * DOT_WIDTH / 2;
        const int32_t top = cell.y + (entry.cellHeight - 5 * DOT_HEIGHT) / 2;
        const auto& rows = kNarrowDigits[static_cast<size_t>(i % 10)];
        // The dark edge first, a pixel all round each dot, then the dots.
        for (const bool edge : {true, false}) {
            for (int32_t row = 0; row < 5; ++row) {
                for (int32_t column = 0; column < 3; ++column) {
                    if ((rows[static_cast<size_t>(row)] >> (2 - column) & 1) == 0) {
                        continue;
                    }
                    const Box dot{left + column * DOT_WIDTH, top + row * DOT_HEIGHT, DOT_WIDTH, DOT_HEIGHT};
                    fill(image, edge ? Box{dot.x - 1, dot.y - 1, dot.width + 2, dot.height + 2} : dot,
                         edge ? 0xFF2A1808u : colour);
                }
            }
        }
    }
}

// The word beside the count, smaller than the digits, left-aligned a space
// right of the units digit.
void comboWord(Image& image, WordWriter& words)
{
    const int32_t left = image.width / 2 - COMBO_WORD_OFFSET + COMBO_UNITS_OFFSET + COMBO_DIGIT_HALF_WIDTH + 8;
    words.write(Words{u"ヒット", u"HITS"}, {left, 4, image.width - left - 2, image.height - 8}, 20, 0xFFFFE060u,
                Align::Left);
}

// The haze the counter stands on: a dark glow under the digits and the word.
void comboHaze(Image& image)
{
    glow(image, image.width / 2.0 + COMBO_WORD_OFFSET - 8, image.height / 2.0, image.width / 2.0 - COMBO_WORD_OFFSET + 4,
         image.height / 2.0 - 1, 0xFF0C1430u, 180);
}

// The bars the game draws over the head-up frames, each 138 x 13: Ruzi's
// life and skill bars at (158, 59) and (158, 78), the boss's ending at
// x = 642 on the screen; the frames' slots and rims lie just around them.
constexpr Box LIFE_BAR{158, 59, 138, 13};
constexpr Box SKILL_BAR{158, 78, 138, 13};
constexpr int32_t BAR_RIM = 2;
constexpr int32_t SCREEN_WIDTH = 800;
Box bossBar(const Image& image) { return {642 - 138 - (SCREEN_WIDTH - image.width), 59, 138, 13}; }
// The flower gauge's dark disc, drawn over the frame from the screen's
// corner: its right edge, which the bars' names stay clear of.
constexpr int32_t FLOWER_CELL = 128;
constexpr double FLOWER_DISC = 0.42;
constexpr int32_t FLOWER_DISC_RIGHT = FLOWER_CELL / 2 + 54;
static_assert(FLOWER_DISC_RIGHT >= FLOWER_CELL / 2 + FLOWER_CELL * FLOWER_DISC);

// The ring a frame draws around a bar, just outside it.
Box aroundBar(const Box& bar) { return {bar.x - BAR_RIM, bar.y - BAR_RIM, bar.width + 2 * BAR_RIM, bar.height + 2 * BAR_RIM}; }

// The head-up frame in the top-left corner: the liberation flower at its
// left, the life and skill bars in their slots, each rimmed by the cover, and
// their names right of the flower's disc.
void gaugeFrame(Image& image, WordWriter& words, bool cover)
{
    if (cover) {
        frame(image, aroundBar(LIFE_BAR), BAR_RIM, 0xFFE8C878u);
        frame(image, aroundBar(SKILL_BAR), BAR_RIM, 0xFFE8C878u);
        return;
    }
    panel(image, {100, 18, image.width - 100, 78}, 10, 2, 0xC0182040u, 0xFF8090C0u);
    words.write(Words{u"ルジ", u"RUZI"}, {140, 22, 160, 28}, 22, HEADING, Align::Left);
    fill(image, aroundBar(LIFE_BAR), 0xFF300808u);
    fill(image, aroundBar(SKILL_BAR), 0xFF083008u);
    const int32_t labelLeft = FLOWER_DISC_RIGHT + 2;
    const int32_t labelWidth = LIFE_BAR.x - BAR_RIM - labelLeft;
    words.write(u"HP", {labelLeft, LIFE_BAR.y - 1, labelWidth, 16}, 14, TEXT, Align::Left);
    words.write(u"SP", {labelLeft, SKILL_BAR.y - 1, labelWidth, 16}, 14, TEXT, Align::Left);
}

// The liberation gauge in the top-left corner. The game lays the cells over
// one another, cell 0 always and one more for each quarter of the gauge, so
// the flower keeps one outline at every step and only what is lit tells the
// quarters apart: cell 0 is the dark disc with four closed buds, cells 1 to 3
// each light one petal where its bud is, and cell 4, the full gauge, is the
// whole bloom on its own: every petal lit, a golden heart, leaves between
// the petals and a golden rim round a warm disc, unlike any step below it.
constexpr int32_t FLOWER_PETALS = 4;
constexpr double PETAL_OFFSET = 0.2;
constexpr double PETAL_LENGTH = 0.16;
constexpr double PETAL_WIDTH = 0.11;
constexpr uint32_t FLOWER_DISC_COLOUR = 0xC0182040u;
constexpr uint32_t BLOOM_DISC_COLOUR = 0xE8602040u;
constexpr uint32_t BUD_COLOUR = 0xFF463A5Cu;
constexpr uint32_t BUD_HEART = 0xFF5A5044u;
constexpr uint32_t BLOOM_GOLD = 0xFFFFD860u;

// One petal of the four, clockwise from the top, drawn from the middle out.
void petal(Image& image, const Box& cell, int32_t index, double scale, uint32_t colour)
{
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    const double d = cell.width * PETAL_OFFSET, length = cell.width * PETAL_LENGTH * scale,
                 width = cell.width * PETAL_WIDTH * scale;
    const double rx = dx[index] != 0 ? length : width, ry = dy[index] != 0 ? length : width;
    ellipse(image, cell, cx + dx[index] * d, cy + dy[index] * d, rx, ry, colour);
}

// A lit petal: bright, with a paler streak along its middle.
void litPetal(Image& image, const Box& cell, int32_t index)
{
    petal(image, cell, index, 1.0, hueColour(330, 1.0));
    petal(image, cell, index, 0.45, 0xFFFFC8E8u);
}

void flowerCell(Image& image, const Box& cell, int32_t step)
{
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double disc = cell.width * FLOWER_DISC;
    if (step == 0) {
        ellipse(image, cell, cx, cy, disc, disc, FLOWER_DISC_COLOUR);
        for (int32_t i = 0; i < FLOWER_PETALS; ++i) {
            petal(image, cell, i, 0.8, BUD_COLOUR);
        }
        ellipse(image, cell, cx, cy, cell.width * 0.07, cell.width * 0.07, BUD_HEART);
        return;
    }
    if (step < FLOWER_PETALS) {
        litPetal(image, cell, step - 1);
        return;
    }
    ellipse(image, cell, cx, cy, disc, disc, BLOOM_GOLD);
    ellipse(image, cell, cx, cy, disc - 3, disc - 3, BLOOM_DISC_COLOUR);
    for (int32_t i = 0; i < FLOWER_PETALS; ++i) {
        const double a = (2 * i + 1) * M_PI / FLOWER_PETALS - M_PI / 2;
        const double reach = cell.width * 0.24;
        stroke(image, cell, {cx, cy}, {cx + std::cos(a) * reach, cy + std::sin(a) * reach}, cell.width * 0.07,
               hueColour(110, 0.85));
        litPetal(image, cell, i);
    }
    ellipse(image, cell, cx, cy, cell.width * 0.11, cell.width * 0.11, BLOOM_GOLD);
    ellipse(image, cell, cx, cy, cell.width * 0.05, cell.width * 0.05, 0xFFFFFFF0u);
}

// The overlay the gauge pulses over the flower: a pale glow over its disc
// while spirits flow in (cell 0), a white bloom once it is full (cell 1).
void flowerBlink(Image& image, const Box& cell, bool full)
{
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double disc = cell.width * FLOWER_DISC;
    ellipse(image, cell, cx, cy, disc, disc, 0xC0FFF0A0u);
    for (int32_t i = 0; i < FLOWER_PETALS; ++i) {
        petal(image, cell, i, 1.0, full ? 0xFFFFFFFFu : hueColour(330, 1.0));
    }
    ellipse(image, cell, cx, cy, cell.width * 0.11, cell.width * 0.11, 0xFFFFE060u);
}

void flowerGauge(Image& image, const PictureEntry& entry, bool blink)
{
    for (int32_t i = 0; i < entry.frames; ++i) {
        const Box cell{i * entry.cellWidth, 0, entry.cellWidth, entry.cellHeight};
        if (blink) {
            flowerBlink(image, cell, i % 2 == 1);
        } else {
            flowerCell(image, cell, i);
        }
    }
}

// A boss's name in the top-right corner; its bar grows left from (642, 59).
void bossName(Image& image, WordWriter& words, const Words& name)
{
    panel(image, {0, 18, image.width - 4, 78}, 10, 2, 0xC0401018u, 0xFFE08080u);
    words.write(name, {20, 22, image.width - 44, 28}, 22, HEADING, Align::Left);
    fill(image, aroundBar(bossBar(image)), 0xFF300808u);
}

const std::map<std::string_view, Words>& bossNames()
{
    static const std::map<std::string_view, Words> names{
        {"renis", {u"レニス", u"RENIS"}},
        {"boss_melmil", {u"メルフィ＆ミルフィ", u"MELFY & MILFY"}},
        {"boss_irene", {u"イレーネ", u"IRENE"}},
        {"boss_blood", {u"ブラッド", u"BLOOD"}},
        {"boss_berferm", {u"ベルファーム", u"BERFERM"}},
        {"boss_arfild", {u"アルフィルド", u"ARFILD"}},
        {"boss_arfildTrue", {u"真アルフィルド", u"TRUE ARFILD"}},
        {"boss_karen", {u"黒きカレン", u"DARK KAREN"}},
        {"boss_grachia", {u"グラキア", u"GRACHIA"}},
        {"boss_ghost_white", {u"白き影", u"WHITE SHADOW"}},
        {"boss_ghost_black", {u"黒き影", u"BLACK SHADOW"}},
        {"boss_morva", {u"モルヴァ", u"MORVA"}},
    };
    return names;
}

// Ruzi's skills by the key that calls them, and the scrolls that teach them.
struct Skill {
    std::string_view key;
    std::string_view scroll;
    Words name;
    Words how;
};
const std::array<Skill, 8> kSkills{{
    {"N", "renge", {u"蓮華", u"RENGE"}, {u"スキルボタン", u"SKILL"}},
    {"F", "kyokuge", {u"極華", u"KYOKUGE"}, {u"前＋スキルボタン", u"FORWARD + SKILL"}},
    {"U", "huuge", {u"風華", u"HUUGE"}, {u"上＋スキルボタン", u"UP + SKILL"}},
    {"D", "souge", {u"双華", u"SOUGE"}, {u"下＋スキルボタン", u"DOWN + SKILL"}},
    {"JN", "tenge", {u"天華", u"TENGE"}, {u"空中でスキルボタン", u"SKILL IN THE AIR"}},
    {"JF", "ange", {u"暗華", u"ANGE"}, {u"空中で前＋スキル", u"AIR: FORWARD + SKILL"}},
    {"JU", "gekka", {u"月華", u"GEKKA"}, {u"空中で上＋スキル", u"AIR: UP + SKILL"}},
    {"JD", "dange", {u"断華", u"DANGE"}, {u"空中で下＋スキル", u"AIR: DOWN + SKILL"}},
}};

struct Keepsake {
    std::string_view name;
    Words title;
    Words line;
};
const std::array<Keepsake, 8> kKeepsakes{{
    {"amulet_wind", {u"風のお守り", u"WIND AMULET"}, {u"風の力が　やどる。", u"THE WIND'S POWER"}},
    {"amulet_water", {u"水のお守り", u"WATER AMULET"}, {u"水の力が　やどる。", u"THE WATER'S POWER"}},
    {"amulet_earth", {u"大地のお守り", u"EARTH AMULET"}, {u"大地の力が　やどる。", u"THE EARTH'S POWER"}},
    {"amulet_fire", {u"炎のお守り", u"FIRE AMULET"}, {u"炎の力が　やどる。", u"THE FIRE'S POWER"}},
    {"amulet_angel", {u"天使のお守り", u"ANGEL AMULET"}, {u"天の力が　やどる。", u"THE ANGEL'S POWER"}},
    {"kakera1", {u"思い出のかけら一", u"MEMORY SHARD 1"}, {u"なつかしい　光。", u"A FAMILIAR LIGHT"}},
    {"kakera2", {u"思い出のかけら二", u"MEMORY SHARD 2"}, {u"遠い日の　声。", u"A FAR-OFF VOICE"}},
    {"kakera3", {u"思い出のかけら三", u"MEMORY SHARD 3"}, {u"三つの雫の　記憶。", u"THE THREE DROPS"}},
}};

// The explanation of an owned item, shown at (120, 310) in the pause panel.
void itemExplanation(Image& image, WordWriter& words, const Words& title, const Words& line)
{
    panel(image, wholeOf(image), 8, 2, 0xFF1A2244u, 0xFFE8C878u);
    words.write(title, {12, 8, image.width - 24, 40}, 28, HEADING, Align::Left);
    words.write(line, {12, 52, image.width - 24, 34}, 22, TEXT, Align::Left);
}

// An item's icon in the pause panel, normal and chosen.
void itemIcon(Image& image, const PictureEntry& entry, std::string_view itemPath)
{
    for (int32_t state = 0; state < 2; ++state) {
        const Box cell{state * entry.cellWidth, 0, entry.cellWidth, entry.height};
        if (state == 1) {
            roundedBox(image, {cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2}, 8, 0xFFFFD860u);
            roundedBox(image, {cell.x + 4, cell.y + 4, cell.width - 8, cell.height - 8}, 6, 0xFF4B62B0u);
        }
        drawItem(image, {cell.x + (cell.width - 40) / 2, cell.y + (cell.height - 40) / 2, 40, 40}, itemPath);
    }
}

const std::map<std::string_view, Painter>& painters()
{
    static const std::map<std::string_view, Painter> table = [] {
        std::map<std::string_view, Painter> p;
        // The title menu.
        p["image/menu/menu_back.ksf"] = [](Image& image, const PictureEntry&, WordWriter&) { menuBack(image); };
        p["image/menu/menu_logo.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) { titleLogo(image, words); };
        p["image/menu/menu_logo_white.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            titleLogo(image, words);
            image = whiteOf(std::move(image));
        };
        p["image/menu/menu_ruzi.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawPortrait(image, wholeOf(image), "ruzi");
        };
        p["image/menu/menu_ruzi_white.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawPortrait(image, wholeOf(image), "ruzi");
            image = whiteOf(std::move(image));
        };
        p["image/menu/menu_karen.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawPortrait(image, wholeOf(image), "karen");
        };
        p["image/menu/menu_karen_white.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawPortrait(image, wholeOf(image), "karen");
            image = whiteOf(std::move(image));
        };
        p["image/menu/menu_start.kte"] = twoState({u"スタート", u"START"});
        p["image/menu/menu_load.kte"] = twoState({u"ロード", u"LOAD"});
        p["image/menu/menu_config.kte"] = twoState({u"コンフィグ", u"CONFIG"});
        p["image/menu/menu_end.kte"] = twoState({u"終了", u"END"});

        // The stage-select map.
        p["image/map.ksf"] = [](Image& image, const PictureEntry&, WordWriter&) { mapBackground(image); };
        p["image/icon_stage.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { nodeIcon(image); };
        p["image/icon_pause.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { cursorStar(image); };
        p["image/icon_ruzi.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawHead(image, wholeOf(image), "ruzi");
        };
        p["image/icon_karen.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawHead(image, wholeOf(image), "karen");
        };
        p["image/stage/stage_select_title_stage.kte"] = label({u"ステージセレクト", u"STAGE SELECT"}, 36, HEADING);
        p["image/stage/stage_select_pause.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            mapPause(image, words);
        };
        for (const StageLook& look : stageLooks()) {
            p[kept("image/stage/stage_select_exp_" + look.explanation + ".kte")] = [&look](Image& image, const PictureEntry&, WordWriter& words) {
                explanation(image, look, words);
            };
        }

        // The save and load scenes.
        p["image/save/save_background_save.ksf"] =
            fileScene({u"セーブ", u"SAVE"}, {u"記録するスロットを選んでください", u"CHOOSE A SLOT TO SAVE INTO"});
        p["image/save/save_background_load.ksf"] =
            fileScene({u"ロード", u"LOAD"}, {u"読みこむスロットを選んでください", u"CHOOSE A SLOT TO LOAD"});
        p["image/save/save_confirm_dialog_save.kte"] = question({u"このスロットに上書きしますか？", u"SAVE OVER THIS SLOT?"});
        p["image/save/save_confirm_dialog_load.kte"] = question({u"このデータをロードしますか？", u"LOAD THIS SAVE?"});
        p["image/save/save_area.kte"] = [](Image& image, const PictureEntry& entry, WordWriter&) { saveArea(image, entry); };
        p["image/save/save_icon_ruzi.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawHead(image, wholeOf(image), "ruzi");
        };
        p["image/save/save_icon_karen.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            drawHead(image, wholeOf(image), "karen");
        };
        p["image/save/chapter.kte"] = [](Image&, const PictureEntry& entry, WordWriter& words) {
            chapters(entry, words);
        };
        p["image/save/save_max_combo.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            words.write(Words{u"最大コンボ", u"MAX COMBO"}, wholeOf(image), 24, HEADING);
        };
        p["image/save/save_combo_num.kte"] = [](Image&, const PictureEntry& entry, WordWriter& words) {
            digits(entry, words, LIT_TEXT);
        };

        // The config scene.
        p["image/config.ksf"] = [](Image& image, const PictureEntry&, WordWriter& words) { configBackground(image, words); };
        p["image/config_screen.kte"] = twoState({u"画面モード", u"SCREEN"});
        p["image/config_window.kte"] = twoState({u"ウィンドウ", u"WINDOW"});
        p["image/config_full.kte"] = twoState({u"フルスクリーン", u"FULL"});
        p["image/config_level.kte"] = twoState({u"難易度", u"LEVEL"});
        // The level choices overlap by 25 pixels on the screen.
        p["image/config_level_1geki.kte"] = twoState({u"一撃", u"1 HIT"}, 13);
        p["image/config_level_easy.kte"] = twoState({u"イージー", u"EASY"}, 13);
        p["image/config_level_normal.kte"] = twoState({u"ノーマル", u"NORMAL"}, 13);
        p["image/config_level_hard.kte"] = twoState({u"ハード", u"HARD"}, 13);
        p["image/config_level_nightmare.kte"] = twoState({u"ナイトメア", u"NIGHTMARE"}, 13);
        p["image/config_bgm.kte"] = twoState({u"BGM音量", u"MUSIC"});
        p["image/config_se.kte"] = twoState({u"効果音量", u"EFFECTS"});
        p["image/config_key.kte"] = twoState({u"キー設定", u"KEYS"});
        p["image/config_default.kte"] = twoState({u"初期設定", u"DEFAULTS"});
        p["image/config_return.kte"] = twoState({u"もどる", u"BACK"});
        p["image/config_key_sub.kte"] = label({u"割り当てるボタンを順に押してください", u"PRESS A BUTTON FOR EACH ACTION"}, 22,
                                              HEADING);
        p["image/config_decision_key_label.kte"] = label({u"決定ボタン", u"DECIDE BUTTON"}, 18);
        p["image/config_volume_bar.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { volumeBar(image); };
        p["image/config_volume_bar_icon.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { volumeKnob(image); };
        // The key rows lie 10 pixels over each other: words in the middle.
        p["image/config_key_zan.kte"] = twoState({u"攻撃", u"ATTACK"}, 0, 5);
        p["image/config_key_fly.kte"] = twoState({u"ジャンプ", u"JUMP"}, 0, 5);
        p["image/config_key_skill.kte"] = twoState({u"スキル", u"SKILL"}, 0, 5);
        p["image/config_key_soak.kte"] = twoState({u"吸収", u"SOAK"}, 0, 5);
        p["image/config_key_help.kte"] = twoState({u"援護", u"HELP"}, 0, 5);
        p["image/config_key_liberate.kte"] = twoState({u"解放", u"LIBERATE"}, 0, 5);
        p["image/config_key_pause.kte"] = twoState({u"ポーズ", u"PAUSE"}, 0, 5);

        // The stage.
        p["image/talk_area.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { talkArea(image); };
        p["image/board.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { signBoard(image); };
        p["image/action/cmp/pause.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) { stagePause(image, words); };
        p["image/action/cmp/spout_player.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { balloon(image, true); };
        p["image/action/cmp/spout_enemy.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { balloon(image, false); };
        p["image/action/cmp/start.kte"] = banner({u"スタート！", u"START!"}, 72, 0xFFFFF4D0u, 0x90101830u);
        p["image/action/cmp/end_chapter.kte"] = banner({u"ステージクリア", u"STAGE CLEAR"}, 52, 0xFFFFF4D0u, 0x90101830u);
        for (const StageLook& look : stageLooks()) {
            if (!look.banner.empty()) {
                p[look.banner] = banner(look.name, 40, 0xFFFFE8A0u, 0xA0101830u);
            }
        }
        p["image/action/cmp/gauge_ruzi.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            gaugeFrame(image, words, false);
        };
        p["image/action/cmp/gauge_cover.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            gaugeFrame(image, words, true);
        };
        p["image/action/cmp/gauge_boss_cover.kte"] = [](Image& image, const PictureEntry&, WordWriter&) {
            frame(image, aroundBar(bossBar(image)), BAR_RIM, 0xFFE08080u);
        };
        for (const auto& boss : bossNames()) {
            const Words* name = &boss.second;
            p[kept("image/action/cmp/gauge_" + std::string(boss.first) + ".kte")] =
                [name](Image& image, const PictureEntry&, WordWriter& words) { bossName(image, words, *name); };
        }
        p["image/action/cmp/flower_gauge.kte"] = [](Image& image, const PictureEntry& entry, WordWriter&) {
            flowerGauge(image, entry, false);
        };
        p["image/action/cmp/flower_gauge_blink.kte"] = [](Image& image, const PictureEntry& entry, WordWriter&) {
            flowerGauge(image, entry, true);
        };
        p["image/action/cmp/combo_number.kte"] = [](Image& image, const PictureEntry& entry, WordWriter&) {
            comboDigits(image, entry, 0xFFFFE060u);
        };
        p["image/action/cmp/combo_hit.kte"] = [](Image& image, const PictureEntry&, WordWriter& words) {
            comboWord(image, words);
        };
        p["image/action/cmp/combo_kasumi.kte"] = [](Image& image, const PictureEntry&, WordWriter&) { comboHaze(image); };
        for (const Skill& skill : kSkills) {
            p[kept("image/action/ruzi/skillname_" + std::string(skill.key) + ".kte")] = [&skill](Image& image, const PictureEntry&, WordWriter& words) {
                panel(image, wholeOf(image), 10, 2, 0xC0182040u, 0xFFE8C878u);
                words.write(skill.name, {8, 4, image.width - 16, image.height - 8}, 34, HEADING);
            };
            p[kept("image/action/item/menu_makimono_" + std::string(skill.scroll) + ".kte")] = [&skill](Image& image, const PictureEntry& entry, WordWriter&) {
                itemIcon(image, entry, "makimono_" + std::string(skill.scroll));
            };
            p[kept("image/action/item/explanation_sho_" + std::string(skill.scroll) + ".kte")] = [&skill](Image& image, const PictureEntry&, WordWriter& words) {
                const Words title{skill.name.japanese + u"の書", skill.name.standIn + u" SCROLL"};
                itemExplanation(image, words, title, skill.how);
            };
        }
        for (const Keepsake& item : kKeepsakes) {
            p[kept("image/action/item/menu_" + std::string(item.name) + ".kte")] = [&item](Image& image, const PictureEntry& entry, WordWriter&) {
                itemIcon(image, entry, item.name);
            };
            p[kept("image/action/item/explanation_" + std::string(item.name) + ".kte")] = [&item](Image& image, const PictureEntry&, WordWriter& words) {
                itemExplanation(image, words, item.title, item.line);
            };
        }
        return p;
    }();
    return table;
}

}  // namespace

Point mapNodeCentre(int32_t node)
{
    for (const MapNode& n : kNodes) {
        if (n.id == node) {
            return {static_cast<double>(n.x), static_cast<double>(n.y)};
        }
    }
    return {};
}

bool drawScreenPicture(const PictureEntry& entry, Image& image, WordWriter& words)
{
    if (const Locus* way = locusNamed(entry.path); way != nullptr && entry.path.starts_with("image/stage/locus_")) {
        locus(image, *way);
        return true;
    }
    const auto found = painters().find(entry.path);
    if (found == painters().end()) {
        return false;
    }
    found->second(image, entry, words);
    return true;
}

}  // namespace morva::datagen
