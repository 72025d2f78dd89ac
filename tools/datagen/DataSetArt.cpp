/*
 * Draws one manifest picture in memory, going from the most specific drawing to the most general.
 * drawPicture tries the logo, then the story, screen, figure and slash drawers, then the stage
 * looks, and last a default by art kind, which may be a panel showing the file's name. The first
 * that accepts the picture ends the search, so the order of the tests matters. The defaults take
 * hues from a hash of the path and subjects from words in the file's stem, so renaming a file can
 * change its picture.
 */
#include "tools/datagen/DataSetArt.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/FigureArt.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/Paint.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/ScreenArt.h"
#include "tools/datagen/StageArt.h"
#include "tools/datagen/StageLooks.h"
#include "tools/datagen/StoryArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace morva::datagen {

namespace {

using platform::gfx::Image;

// FNV-1a: the xor comes before the multiply. The cast to unsigned keeps bytes above 0x7F from
// sign-extending, so the hash does not depend on whether char is signed.
uint32_t nameHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// The centre hue and its spread per kind.
double kindHue(Art art, uint32_t hash)
{
    // Runs from 0 to 0.999: a hash ending in 500 puts a character at 355. Characters can reach
    // almost 380, so hueColour has to take hues beyond 360.
    const double spread = static_cast<double>(hash % 1000) / 1000.0;
    switch (art) {
    case Art::Character: return 330 + 50 * spread;  // pinks to oranges
    case Art::Enemy: return 260 + 70 * spread;      // purples to reds
    case Art::Item: return 40 + 20 * spread;        // golds
    case Art::Effect: return 170 + 60 * spread;     // cyans to blues
    case Art::Tile: return 90 + 40 * spread;        // greens
    case Art::Background: return 200 + 60 * spread;
    case Art::Menu: return 210 + 30 * spread;
    case Art::Hud: return 120 + 40 * spread;
    case Art::Logo: return 210;
    }
    return 0;
}

// Only the last dot counts, and only after the folder is gone: "image/a.b/c.d.png" gives "c.d". A
// name without a dot comes back whole.
std::string_view stemOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

// A cell of the sheet.
struct Cells {
    int32_t width;
    int32_t height;
    int32_t frames;
    int32_t columns;
    // Cells count from 0, left to right and then down: with 4 columns of 32 by 48, cell 5 lies at
    // x 32, y 48.
    Box cell(int32_t i) const { return {i % columns * width, i / columns * height, width, height}; }
};

// Cuts other than the three sheet kinds give one cell as large as the picture. The cell width is a
// divisor and must not be zero; the minimum of one column does the same for cell() when a cell is
// wider than the picture.
Cells cellsOf(const PictureEntry& entry)
{
    const bool sheet = entry.cut == Cut::Sheet || entry.cut == Cut::AutoSheet || entry.cut == Cut::Cells;
    const int32_t width = sheet ? entry.cellWidth : entry.width;
    const int32_t height = sheet ? entry.cellHeight : entry.height;
    return {width, height, sheet ? entry.frames : 1, std::max(1, entry.width / width)};
}

// An effect cell: a burst of the effect's colour that grows through the
// sheet.
void effect(Image& image, const Box& cell, double hue, int32_t index, int32_t frames)
{
    const double w = cell.width, h = cell.height;
    const double cx = cell.x + w / 2, cy = cell.y + h / 2;
    // Goes from 0.2 in the first cell to 0.45 in the last: index 2 of 5 frames gives 0.2 + 0.25 *
    // 2 / 4 = 0.325. A single cell gets a fixed 0.38, as frames - 1 would be zero.
    const double grow = frames > 1 ? 0.2 + 0.25 * index / (frames - 1) : 0.38;
    const double r = std::min(w, h) * grow;
    ring(image, cell, cx, cy, r, r * 0.62, hueColour(hue, 0.85));
    diamond(image, cell, cx, cy, r * 0.5, r * 0.5, hueColour(hue + 30, 1.0));
    ellipse(image, cell, cx, cy, r * 0.2, r * 0.2, 0xFFFFFFFFu);
    // A spark that runs round the burst, a long step per cell.
    const double a = index * 0.9;
    ellipse(image, cell, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, std::max(1.5, r * 0.15),
            std::max(1.5, r * 0.15), 0xFFFFFFFFu);
}

// A landscape: the story's backgrounds and the endings' slides by their name.
void landscape(Image& image, std::string_view stem, double hue)
{
    // The shapes sit at fixed coordinates for an 800 by 600 picture. The branches run cave, sepia,
    // castle, so a stem with both "sepia" and "castle" gets the rings.
    const Box all = wholeOf(image);
    const bool cave = stem.find("cave") != std::string_view::npos;
    const bool castle = stem.find("castle") != std::string_view::npos;
    const bool sepia = stem.find("sepia") != std::string_view::npos;
    if (cave) {
        gradient(image, all, 0xFF141018u, 0xFF2C2430u);
        for (int i = 0; i < 9; ++i) {
            const double x = i * 100.0 + 30;
            polygon(image, all, {{x - 40, 0}, {x, 90.0 + (i % 3) * 40}, {x + 40, 0}}, 0xFF231C28u);
            polygon(image, all, {{x + 10, 600}, {x + 50, 470.0 - (i % 2) * 50}, {x + 90, 600}}, 0xFF231C28u);
        }
        return;
    }
    if (sepia) {
        gradient(image, all, 0xFF3C2C1Cu, 0xFF7A6040u);
        for (int i = 0; i < 12; ++i) {
            ring(image, all, 400, 300, 60.0 + i * 45, 52.0 + i * 45, 0xFF8A7050u);
        }
        return;
    }
    gradient(image, all, hueColour(hue, 0.25), hueColour(hue + 10, 0.7));
    if (castle) {
        fill(image, {0, 380, image.width, 220}, 0xFF2E2838u);
        for (int i = 0; i < 5; ++i) {
            fill(image, {60 + i * 160, 260, 70, 340}, 0xFF3A3448u);
            for (int j = 0; j < 3; ++j) {
                fill(image, {60 + i * 160 + j * 25, 245, 16, 15}, 0xFF3A3448u);
            }
            fill(image, {85 + i * 160, 320, 20, 34}, 0xFFF0D080u);
        }
        return;
    }
    // Fields: far hills, a sun and trees.
    ellipse(image, all, 640, 120, 50, 50, 0xFFFFF0C0u);
    for (int i = 0; i < 6; ++i) {
        ellipse(image, all, i * 170.0, 560, 200, 150 + (i % 3) * 30, i % 2 ? 0xFF4E7A48u : 0xFF426C3Eu);
    }
    for (int i = 0; i < 8; ++i) {
        const double x = 50 + i * 100.0, y = 470 + (i % 3) * 20;
        fill(image, {static_cast<int32_t>(x) - 3, static_cast<int32_t>(y), 6, 30}, 0xFF4A3020u);
        ellipse(image, all, x, y, 22, 28, 0xFF2E5A2Cu);
    }
}

// A picture with no look of its own: a framed panel in the kind's colours
// and its name, so a person can still tell which file it is.
void namedPanel(Image& image, const PictureEntry& entry, const Cells& cells, double hue, WordWriter& words)
{
    const std::u16string name = platform::fromUtf8(std::string(stemOf(entry.path)));
    for (int32_t i = 0; i < cells.frames; ++i) {
        const Box cell = cells.cell(i);
        panel(image, {cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2}, std::min(8, cell.height / 4), 2,
              hueColour(hue, 0.55), hueColour(hue + 150, 0.9));
        // The text size follows the cell between 9 and 27: 160 by 60 gives min(20, 20) = 20, while
        // 32 by 32 gives 4 and is raised to 9.
        words.write(name, {cell.x + 3, cell.y + 3, cell.width - 6, cell.height - 6},
                    std::clamp(std::min(cell.height / 3, cell.width / 8), 9, 27), 0xFFFFFFFFu);
        if (cells.frames > 1) {
            // A marker that moves one step per cell along the bottom.
            const int32_t size = std::max(2, std::min(cell.width, cell.height) / 10);
            // Runs from 2 pixels inside the left edge to 2 inside the right: in a 64 by 64 cell
            // the marker is 6 wide and travels 54. The test on `frames` rules out a zero divisor.
            const int32_t x = cell.x + 2 + (cell.width - size - 4) * i / (cells.frames - 1);
            fill(image, {x, cell.bottom() - size - 3, size, size}, 0xFFFFFF00u);
        }
    }
}

Image fromCanvas(Canvas canvas)
{
    Image image(canvas.width, canvas.height);
    image.pixels.assign(canvas.pixels.begin(), canvas.pixels.end());
    return image;
}

}  // namespace

Image drawPicture(const PictureEntry& entry, Lettering& lettering, std::vector<WordPlacement>* placements)
{
    // The logo returns before the WordWriter exists, so `placements` gets no entry for it.
    if (entry.art == Art::Logo) {
        return fromCanvas(drawLogo(entry.width, entry.height));
    }
    const double hue = kindHue(entry.art, nameHash(entry.path));
    const bool seeThrough = entry.cut == Cut::AutoSingle || entry.cut == Cut::AutoSheet;
    // The automatic cuts start from the see-through colour; the others start from 0, whose alpha
    // is zero.
    const uint32_t ground = seeThrough ? SEE_THROUGH_COLOUR : 0u;
    Image image(entry.width, entry.height, ground);
    WordWriter words(image, lettering, placements);
    // A drawer returns true once it has drawn the picture, and || then skips the rest. One that
    // declines passes the same image on, so it must leave it untouched.
    if (drawStoryPicture(entry, image) || drawScreenPicture(entry, image, words) ||
        drawFigureSheet(entry, image, ground) || drawSlashSheet(entry, image)) {
        return image;
    }
    if (const StageLook* look = lookOfPicture(entry.path); look != nullptr) {
        if (entry.art == Art::Tile) {
            drawTileSheet(image, entry, look->tiles, ground);
        } else {
            drawBackdrop(image, look->scenery);
        }
        return image;
    }
    const std::string_view stem = stemOf(entry.path);
    const Cells cells = cellsOf(entry);
    const Box all = wholeOf(image);
    switch (entry.art) {
    case Art::Item:
        drawItem(image, all, stem);
        return image;
    case Art::Effect:
        for (int32_t i = 0; i < cells.frames; ++i) {
            effect(image, cells.cell(i), hue, i, cells.frames);
        }
        return image;
    case Art::Background:
        landscape(image, stem, hue);
        return image;
    case Art::Character:
        // The talks' pictures, and any other portrait or face, by name.
        if (stem.starts_with("face_")) {
            drawHead(image, all, stem.substr(5));
        } else {
            drawPortrait(image, all, stem.starts_with("chara_") ? stem.substr(6) : stem);
        }
        // The heroine's side of a stage's talk stands at the left and faces
        // the other side.
        if (entry.path.starts_with("image/talk/") && (stem.starts_with("ruzi") || stem.starts_with("karen"))) {
            // The folder is part of the test, so a portrait with the same stem elsewhere is not
            // turned. The flip works on finished pixels and has to follow the drawing.
            mirror(image, all);
        }
        return image;
    default:
        // Enemies, tiles, menus and HUD pictures end here when nothing above has drawn them.
        namedPanel(image, entry, cells, hue, words);
        return image;
    }
}

}  // namespace morva::datagen
