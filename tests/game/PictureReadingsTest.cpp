#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/IWorldPartner.h"
#include "action/obj/IWorldPlayer.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/TexturePicture.h"
#include "action/obj/enemy/Enemy.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "game/GameRegistries.h"
#include "records/config/DifficultyLevel.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetManifest.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace obj = morva::action::obj;
namespace datagen = morva::datagen;
using kolt::KString;
using platform::gfx::Image;

std::string className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    const std::string text = status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
    return text.substr(text.rfind(':') + 1);
}

// How a class asked for a picture: cut into cells (a cell size of 0 takes
// the whole picture as one), and whether its top-left pixel is see-through.
struct Reading {
    std::string path;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t frames = -1;
    bool seeThrough = true;
    auto operator<=>(const Reading&) const = default;

    bool cells() const { return cellWidth > 0 && cellHeight > 0; }
    std::string text() const
    {
        const std::string cut = cells() ? "cells " + std::to_string(cellWidth) + "x" + std::to_string(cellHeight) +
                                              ", " + std::to_string(frames) + " frames"
                                        : "one picture";
        return path + " (" + cut + (seeThrough ? ", top-left see-through)" : ", plain)");
    }
};

// A picture a reading made, which notes when the world lets it go: a copy
// refused because its path was registered first never shows.
class NotedPicture : public obj::IPicture {
public:
    NotedPicture(std::unique_ptr<obj::IPicture> picture, bool& kept) : picture_(std::move(picture)), kept_(kept)
    {
        kept_ = true;
    }
    ~NotedPicture() override { kept_ = false; }
    int32_t getCellWidth() const override { return picture_->getCellWidth(); }
    int32_t getCellHeight() const override { return picture_->getCellHeight(); }
    int32_t getFrameCount() const override { return picture_->getFrameCount(); }
    kolt::dxt::material::Texture* getTexture() const override { return picture_->getTexture(); }

private:
    std::unique_ptr<obj::IPicture> picture_;
    bool& kept_;
};

// The body a class's constructor gives it, facing left as its pictures do.
struct Body {
    obj::HitRect foot;
    obj::HitRect body;
    std::vector<obj::HitRect> hits;
    bool falls = false;  // kept on the ground by gravity
};

// One row of the table: a class, a file it keeps and how it read it.
struct Row {
    std::string who;
    Reading reading;
    Body body;
    bool pose = false;      // one of the body's pose pictures
    bool standing = false;  // the stand or walk picture
};

// A picture as a reading shows it: which pixels of which frame are drawn.
class Shown {
public:
    Shown(const Reading& reading, Image picture) : picture_(std::move(picture)), seeThrough_(reading.seeThrough)
    {
        cellWidth_ = reading.cells() ? reading.cellWidth : picture_.width;
        cellHeight_ = reading.cells() ? reading.cellHeight : picture_.height;
        frames_ = reading.cells() && reading.frames > 1 ? reading.frames : 1;
        key_ = picture_.at(0, 0);
    }

    const Image& picture() const { return picture_; }
    int32_t cellWidth() const { return cellWidth_; }
    int32_t cellHeight() const { return cellHeight_; }
    int32_t frames() const { return frames_; }
    int32_t cells() const { return (picture_.width / cellWidth_) * (picture_.height / cellHeight_); }

    bool drawn(int32_t frame, int32_t x, int32_t y) const
    {
        const int32_t columns = picture_.width / cellWidth_;
        return drawnAt(frame % columns * cellWidth_ + x, frame / columns * cellHeight_ + y);
    }
    bool drawnAt(int32_t x, int32_t y) const
    {
        const uint32_t pixel = picture_.at(x, y);
        return (pixel >> 24) != 0 && !(seeThrough_ && pixel == key_);
    }
    bool emptyFrame(int32_t frame) const { return lowestRow(frame) < 0; }
    // The last row of the frame with a drawn pixel, -1 for none.
    int32_t lowestRow(int32_t frame) const
    {
        for (int32_t y = cellHeight_ - 1; y >= 0; --y) {
            for (int32_t x = 0; x < cellWidth_; ++x) {
                if (drawn(frame, x, y)) {
                    return y;
                }
            }
        }
        return -1;
    }
    // The share of the cell's rectangle [left, right) x [top, bottom) drawn.
    double coverage(int32_t frame, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        int32_t count = 0;
        for (int32_t y = std::max(0, top); y < std::min(cellHeight_, bottom); ++y) {
            for (int32_t x = std::max(0, left); x < std::min(cellWidth_, right); ++x) {
                count += drawn(frame, x, y) ? 1 : 0;
            }
        }
        return static_cast<double>(count) / std::max(1, (right - left) * (bottom - top));
    }

private:
    Image picture_;
    bool seeThrough_;
    uint32_t key_ = 0;
    int32_t cellWidth_ = 0;
    int32_t cellHeight_ = 0;
    int32_t frames_ = 1;
};

const datagen::PictureEntry* drawnAs(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    for (const datagen::PictureEntry& entry : datagen::manifestPictures()) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

bool drawnAsSheet(const datagen::PictureEntry& entry)
{
    return entry.cut == datagen::Cut::Sheet || entry.cut == datagen::Cut::AutoSheet || entry.cut == datagen::Cut::Cells;
}

// Whether some drawn pixel lies on either side of the line between columns
// x - 1 and x (or rows, when `across` is false) at the same place.
bool joinsAcross(const Shown& shown, int32_t at, bool across)
{
    const Image& p = shown.picture();
    const int32_t length = across ? p.height : p.width;
    for (int32_t i = 0; i < length; ++i) {
        if (across ? shown.drawnAt(at - 1, i) && shown.drawnAt(at, i) : shown.drawnAt(i, at - 1) && shown.drawnAt(i, at)) {
            return true;
        }
    }
    return false;
}

// A rectangle of the body in the cell's pixels, the cell centred on the
// position as the objects draw it: [left, right) x [top, bottom).
struct CellRect {
    int32_t left, top, right, bottom;
};
CellRect inCell(const obj::HitRect& r, const Shown& shown)
{
    const int32_t cx = shown.cellWidth() / 2 + r.offsetX;
    const int32_t cy = shown.cellHeight() / 2 + r.offsetY;
    return {cx + r.left, cy + r.top, cx + r.right, cy + r.bottom};
}

// The feet may stand this many pixels off the ground line (a stride's bob).
constexpr int32_t FEET_SLACK = 2;
// The share of a hit rectangle of a standing body that must be drawn.
constexpr double HIT_DRAWN_SHARE = 1.0 / 3.0;

// What is wrong with a row, one line each.
std::vector<std::string> faultsOf(const Row& row)
{
    std::vector<std::string> faults;
    const Reading& reading = row.reading;
    const datagen::PictureEntry* entry = drawnAs(reading.path);
    if (entry == nullptr) {
        return {"the generator draws no such picture"};
    }
    const Shown shown(reading, kolt::dxt::material::ImageContainer::readTexturePicture(
                                   KString::fromUtf8(reading.path), kolt::security::DATA_FILE_KEY));
    const Image& picture = shown.picture();
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);

    // The cells.
    if (picture.width % shown.cellWidth() != 0 || picture.height % shown.cellHeight() != 0) {
        faults.push_back("its cells do not divide the " + size + " picture");
    }
    if (shown.frames() > shown.cells()) {
        faults.push_back("the animation runs past the " + std::to_string(shown.cells()) + " cells of the picture");
    }
    if (reading.cells() && (!drawnAsSheet(*entry) || entry->cellWidth != reading.cellWidth ||
                            entry->cellHeight != reading.cellHeight || entry->frames < shown.frames())) {
        faults.push_back("the generator does not draw it as " + std::to_string(shown.frames()) + " cells of " +
                         std::to_string(reading.cellWidth) + "x" + std::to_string(reading.cellHeight));
    }
    for (int32_t f = 0; f < std::min(shown.frames(), shown.cells()); ++f) {
        if (shown.emptyFrame(f)) {
            faults.push_back("its frame " + std::to_string(f) + " shows nothing");
        }
    }
    // A sheet shown whole: its cells' drawings must join into one picture,
    // or every frame flashes at once side by side.
    if (!reading.cells() && drawnAsSheet(*entry)) {
        for (int32_t x = entry->cellWidth; x < picture.width; x += entry->cellWidth) {
            if (!joinsAcross(shown, x, true)) {
                faults.push_back("shown whole, it falls apart at column " + std::to_string(x) + " into its cells");
            }
        }
        for (int32_t y = entry->cellHeight; y < picture.height; y += entry->cellHeight) {
            if (!joinsAcross(shown, y, false)) {
                faults.push_back("shown whole, it falls apart at row " + std::to_string(y) + " into its cells");
            }
        }
    }
    // The ground around the drawing must not show.
    const uint32_t topLeft = picture.at(0, 0);
    if (!reading.seeThrough && (topLeft >> 24) != 0) {
        faults.push_back("read without a see-through colour, its opaque ground shows");
    }
    if (reading.seeThrough && (picture.at(picture.width - 1, 0) != topLeft || picture.at(0, picture.height - 1) != topLeft ||
                               picture.at(picture.width - 1, picture.height - 1) != topLeft)) {
        faults.push_back("its top-left pixel is not the ground all round it");
    }
    if (!row.pose) {
        return faults;
    }

    // The body: every rectangle inside the picture.
    auto inside = [&shown](const CellRect& r) {
        return r.left >= 0 && r.top >= 0 && r.right <= shown.cellWidth() && r.bottom <= shown.cellHeight();
    };
    for (size_t i = 0; i < row.body.hits.size(); ++i) {
        if (!inside(inCell(row.body.hits[i], shown))) {
            faults.push_back("hit rectangle " + std::to_string(i + 1) + " reaches outside its " +
                             std::to_string(shown.cellWidth()) + "x" + std::to_string(shown.cellHeight()) + " cells");
        }
    }
    if (!inside(inCell(row.body.body, shown))) {
        faults.push_back("the body rectangle reaches outside its cells");
    }
    const int32_t ground = shown.cellHeight() / 2 + row.body.foot.offsetY;
    if (row.body.falls && ground > shown.cellHeight()) {
        faults.push_back("its feet are " + std::to_string(ground - shown.cellHeight()) + " pixels below its cells");
    }
    if (!row.standing) {
        return faults;
    }
    // Standing: the feet on the ground line in every frame, every hit
    // rectangle over the drawing.
    int32_t worstGap = 0;
    std::vector<double> leastDrawn(row.body.hits.size(), 1.0);
    for (int32_t f = 0; f < std::min(shown.frames(), shown.cells()) && !shown.emptyFrame(f); ++f) {
        const int32_t gap = ground - (shown.lowestRow(f) + 1);
        worstGap = std::abs(gap) > std::abs(worstGap) ? gap : worstGap;
        for (size_t i = 0; i < row.body.hits.size(); ++i) {
            const CellRect r = inCell(row.body.hits[i], shown);
            leastDrawn[i] = std::min(leastDrawn[i], shown.coverage(f, r.left, r.top, r.right, r.bottom));
        }
    }
    if (row.body.falls && std::abs(worstGap) > FEET_SLACK) {
        faults.push_back((worstGap > 0 ? "it floats " : "it sinks ") + std::to_string(std::abs(worstGap)) +
                         " pixels off the ground line " + std::to_string(ground) + " of its cells");
    }
    for (size_t i = 0; i < leastDrawn.size(); ++i) {
        if (leastDrawn[i] < HIT_DRAWN_SHARE) {
            faults.push_back("hit rectangle " + std::to_string(i + 1) + " is drawn over only " +
                             std::to_string(static_cast<int>(leastDrawn[i] * 100)) + "%");
        }
    }
    return faults;
}

// Every picture every character class of the program reads, as it reads it:
// each class made by the program's registries is loaded into a world of its
// own whose picture reader writes down what the class asks for, over the
// pictures of the generated set.
class PictureReadings : public morva::test::ScratchFolder {
protected:
    PictureReadings()
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) { return path.starts_with("image/action/"); };
        datagen::generateDataSet(".", options);
        device_ = morva::test::makeDevice(headless().graphicsBackend());
    }

    std::vector<Row> everyRow()
    {
        const obj::WorldFactories& factories = registries_.world();
        for (const auto& [id, maker] : factories.enemies) {
            World world = recordingWorld();
            std::unique_ptr<obj::enemy::Enemy> enemy = maker(morva::LEVEL_NORMAL);
            enemy->owner = world.manager.get();
            enemy->loadAll();
            note(world, *enemy, enemy->getAttackImage(), "enemy " + std::to_string(id));
        }
        for (const auto& [id, maker] : factories.bosses) {
            World world = recordingWorld();
            world.manager->registBoss(id);
            std::vector<obj::Boss*> bosses{world.manager->boss.get()};
            if (world.manager->multiBoss != nullptr) {
                bosses.clear();
                for (auto& member : world.manager->multiBoss->bossList) {
                    bosses.push_back(member.get());
                }
            }
            for (obj::Boss* boss : bosses) {
                const size_t before = world.reads->size();
                boss->loadAll();
                note(world, *boss, boss->getAttackImage(), "boss " + std::to_string(id), before);
            }
        }
        {
            World world = recordingWorld();
            world.manager->createPlayer();
            obj::CharaObject& heroine = world.manager->player->chara();
            heroine.loadAll();
            note(world, heroine, nullptr, "the heroine");
        }
        for (const auto& [code, maker] : factories.partners) {
            World world = recordingWorld();
            world.manager->createPlayer();
            world.manager->getPartner(code);
            obj::CharaObject& partner = world.manager->player->getPartner()->chara();
            partner.loadAll();
            note(world, partner, nullptr, "partner " + std::to_string(code));
        }
        return std::move(rows_);
    }

    const obj::WorldFactories& factories() const { return registries_.world(); }

private:
    struct Read {
        Reading reading;
        bool kept = false;
    };
    struct World {
        std::unique_ptr<std::list<Read>> reads;
        std::unique_ptr<obj::ObjectManager> manager;
    };

    World recordingWorld()
    {
        World world{std::make_unique<std::list<Read>>(), std::make_unique<obj::ObjectManager>()};
        world.manager->factories = &registries_.world();
        auto reader = [drawing = device_.get(), reads = world.reads.get()](obj::TexturePicture::SeeThrough seeThrough) {
            return [drawing, reads, seeThrough](const KString& path, int32_t w, int32_t h, int32_t frames) {
                reads->push_back({{path.toUtf8(), w, h, frames, seeThrough == obj::TexturePicture::TOP_LEFT}});
                return std::unique_ptr<obj::IPicture>(std::make_unique<NotedPicture>(
                    obj::TexturePicture::read(drawing, path, w, h, frames, seeThrough), reads->back().kept));
            };
        };
        world.manager->pictureReader = reader(obj::TexturePicture::TOP_LEFT);
        world.manager->plainPictureReader = reader(obj::TexturePicture::PLAIN);
        return world;
    }

    // The readings of one class that its world kept, each once.
    void note(const World& world, obj::CharaObject& chara, const char16_t* attack, const std::string& made,
              size_t skipped = 0)
    {
        const std::string who = className(typeid(chara)) + " (" + made + ")";
        const Body body{chara.footRect, chara.bodyRect, chara.hitRects, !chara.gravitySuspended && chara.gravity > 0};
        std::set<std::string> poses, standing;
        for (const char16_t* path : {chara.getStandImage(), chara.getWalkImage(), chara.getJumpUpImage(),
                                     chara.getJumpDownImage(), chara.getDamageImage(), chara.getDeadImage(),
                                     chara.getMagicImage(), attack}) {
            if (path != nullptr) {
                poses.insert(KString(path).toUtf8());
            }
        }
        for (const char16_t* path : {chara.getStandImage(), chara.getWalkImage()}) {
            if (path != nullptr) {
                standing.insert(KString(path).toUtf8());
            }
        }
        std::set<Reading> seen;
        for (const Read& read : *world.reads) {
            if (skipped > 0) {
                --skipped;
                continue;
            }
            if (read.kept && seen.insert(read.reading).second) {
                rows_.push_back({who, read.reading, body, poses.count(read.reading.path) != 0,
                                 standing.count(read.reading.path) != 0});
            }
        }
    }

    morva::game::GameRegistries registries_;
    std::unique_ptr<platform::gfx::Device> device_;
    std::vector<Row> rows_;
};

TEST_F(PictureReadings, EveryPictureFitsTheWayEachClassReadsIt)
{
    const std::vector<Row> rows = everyRow();
    std::set<std::string> classes;
    std::ostringstream faults;
    for (const Row& row : rows) {
        classes.insert(row.who);
        for (const std::string& fault : faultsOf(row)) {
            faults << row.who << " reads " << row.reading.text() << ": " << fault << "\n";
        }
    }
    // Every enemy number, every boss (the sisters are two), every partner
    // and the heroine, each with its pictures.
    EXPECT_EQ(classes.size(),
              factories().enemies.size() + factories().bosses.size() + 1 + factories().partners.size() + 1);
    EXPECT_GE(rows.size(), 500u);
    EXPECT_EQ(faults.str(), "");
    RecordProperty("rows", static_cast<int>(rows.size()));
}

}  // namespace
