/*
 * Provides fake HUD parts and a fake item grid, so a test can build a scene from them and read
 * what the scene did. HudRig fills a HudFactories with lambdas; each made part goes to the caller
 * as a unique_ptr, while the rig keeps a bare pointer to it. The simple fakes store what they are
 * given, and those with timed behaviour run short state machines that step on update. The rig must
 * outlive any use of its factories, and its pointers are good only while the scene keeps the
 * parts.
 */
#pragma once
#include "action/cmp/hud/HudFactories.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace morva::test {

// Draws a 1 x 1 picture labelled with the part's name, so the recorded
// sprite draws show which part drew when.
class DrawMarker {
public:
    explicit DrawMarker(std::string name) : name_(std::move(name)) {}
    void draw(kolt::dxt::DirectGraphics* graphics)
    {
        // The texture is made on the first draw, when a device is at hand; later draws reuse it,
        // so one marker adds one texture however often it is drawn.
        if (texture_.getTexture() == nullptr) {
            texture_.create(graphics->getDevice(), 1, 1, 0xFFFFFFFFu);
            texture_.getTexture()->setLabel(name_);
        }
        graphics->drawTextureToSprite(&texture_, 0, 0);
    }

private:
    std::string name_;
    kolt::dxt::material::Texture texture_;
};

// Keeps values exactly as given, with no clamping to the range, so a test sees what the scene
// passed. The fields are public so a test can also set them, for instance trailIdle to false to
// act as a trail still running.
class FakeGauge : public morva::action::cmp::hud::IHudGauge {
public:
    FakeGauge(int32_t value, int32_t maximum) : value(value), maximum(maximum) {}
    void createTextures(platform::gfx::Device*, uint32_t bar, uint32_t trail) override
    {
        barColour = bar;
        trailColour = trail;
    }
    void setValue(int32_t v) override { value = v; }
    int32_t getValue() const override { return value; }
    int32_t getMaximum() const override { return maximum; }
    void setRange(int32_t v, int32_t m) override
    {
        value = v;
        maximum = m;
    }
    void resetTrail() override
    {
        trailResets += 1;
        trailIdle = true;
    }
    void update() override { updates += 1; }
    bool isTrailIdle() const override { return trailIdle; }
    void setPosition(int32_t px, int32_t py) override
    {
        x = px;
        y = py;
    }
    void setMirrored(bool m) override { mirrored = m; }

    int32_t value;
    int32_t maximum;
    bool trailIdle = true;
    int32_t trailResets = 0;
    int32_t updates = 0;
    uint32_t barColour = 0;
    uint32_t trailColour = 0;
    // Stays -1 until setPosition is called, which tells a gauge that was never placed from one
    // placed at 0.
    int32_t x = -1;
    int32_t y = -1;
    bool mirrored = false;
};

class FakeFlowerGauge : public morva::action::cmp::hud::IFlowerGauge {
public:
    void createTextures(platform::gfx::Device*) override {}
    void setValue(int32_t v) override { value = v; }
    int32_t getValue() const override { return value; }
    void restartBlink() override { blinkRestarts += 1; }
    void setHold(bool h) override { hold = h; }
    void update() override {}
    void setPosition(int32_t, int32_t) override {}
    int32_t value = 0;
    int32_t blinkRestarts = 0;
    bool hold = false;
};

class FakeGaugeFrame : public morva::action::cmp::hud::IGaugeFrame {
public:
    void create(platform::gfx::Device*) override {}
    void setGauges(morva::action::cmp::hud::IHudGauge* l, morva::action::cmp::hud::IHudGauge* s,
                   morva::action::cmp::hud::IFlowerGauge* f) override
    {
        life = l;
        skill = s;
        flower = f;
    }
    void setPosition(int32_t, int32_t) override {}
    void setVisible(bool v) override { visible = v; }
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    morva::action::cmp::hud::IHudGauge* life = nullptr;
    morva::action::cmp::hud::IHudGauge* skill = nullptr;
    morva::action::cmp::hud::IFlowerGauge* flower = nullptr;
    bool visible = false;
    DrawMarker marker{"hud"};
};

class FakeBossFrame : public morva::action::cmp::hud::IBossGaugeFrame {
public:
    void create(platform::gfx::Device*, const char16_t*, const char16_t*) override {}
    int32_t getWidth() const override { return 300; }
    void setPosition(int32_t px, int32_t) override { x = px; }
    void setGauge(morva::action::cmp::hud::IHudGauge* g) override { gauge = g; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setFilling(bool f) override { filling = f; }
    bool isFilling() const override { return filling; }
    void setFillStep(int32_t s) override { fillStep = s; }
    // Raises the gauge by fillStep per update and ends the filling once the maximum is reached.
    // The sum is not clamped here: a FakeGauge going from 0 to a maximum of 100 in steps of 30
    // passes 30, 60 and 90 and stops at 120. The gauge must be set before filling starts, and a
    // step of 0 below the maximum never finishes.
    void update() override
    {
        if (filling) {
            gauge->setValue(gauge->getValue() + fillStep);
            if (gauge->getValue() >= gauge->getMaximum()) {
                filling = false;
            }
        }
    }
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    int32_t x = -1;
    morva::action::cmp::hud::IHudGauge* gauge = nullptr;
    bool visible = true;
    bool filling = false;
    int32_t fillStep = 0;
    DrawMarker marker{"boss-hud"};
};

class FakeCombo : public morva::action::cmp::hud::IComboCounter {
public:
    void create(platform::gfx::Device*, int32_t) override {}
    void setCombo(int32_t c) override { count = c; }
    void update() override {}
    void reset() override { resets += 1; }
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    int32_t count = 0;
    int32_t resets = 0;
    DrawMarker marker{"combo"};
};

class FakeSkillName : public morva::action::cmp::hud::ISkillNameBanner {
public:
    void show(morva::action::obj::IPicture* p) override { picture = p; }
    void update() override {}
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    morva::action::obj::IPicture* picture = nullptr;
    DrawMarker marker{"skill-name"};
};

// Opens in one frame, shows `pages` pages, changes page in one frame and
// closes in one frame.
class FakeBoard : public morva::action::cmp::hud::IBoardWindow {
public:
    // Places the centre by whole-number division: a screen of 800 x 600 gives 400 and 600 * 3 / 8
    // = 225.
    FakeBoard(int32_t width, int32_t height) : centreX(width / 2), centreY(height * 3 / 8) {}
    void create(platform::gfx::Device*) override {}
    void open(morva::action::stage::data::BoardData*) override
    {
        page = 0;
        state = BOARD_OPENING;
    }
    int32_t getState() const override { return state; }
    void setState(int32_t s) override { state = s; }
    void setSlideY(int32_t) override {}
    // Pages count from 0, so with the default two pages this is true on page 0 and false on page
    // 1.
    bool hasNextPage() const override { return page + 1 < pages; }
    // Makes at most one state change per call and returns true only on the update that goes from
    // closing to closed. BOARD_PAGE falls to the default, so the board waits there until the scene
    // calls setState. The page number goes up without asking hasNextPage, so the scene has to ask
    // first.
    bool update() override
    {
        switch (state) {
        case BOARD_OPENING: state = BOARD_PAGE; return false;
        case BOARD_NEXT_PAGE: page += 1; state = BOARD_PAGE; return false;
        case BOARD_CLOSING: state = BOARD_CLOSED; return true;
        default: return false;
        }
    }
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    int32_t centreX;
    int32_t centreY;
    int32_t state = BOARD_CLOSED;
    int32_t page = 0;
    int32_t pages = 2;
    DrawMarker marker{"board"};
};

class FakeBackdrop : public morva::action::cmp::hud::ISkillBackdrop {
public:
    void create(platform::gfx::Device*) override {}
    bool isActive() const override { return active; }
    void draw(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    bool active = false;
    DrawMarker marker{"backdrop"};
};

// Fades in over `fadeFrames` updates, holds `holdFrames`, then reports its
// hold over until it is faded out, which takes `fadeFrames` updates.
class FakeBanner : public morva::action::cmp::hud::IBanner {
public:
    FakeBanner(int32_t y, int32_t hold) : y(y), holdFrames(hold) {}
    void create(platform::gfx::Device*, const char16_t* path) override
    {
        picture = path != nullptr;
        if (path != nullptr) {
            name = std::string("banner ") + std::to_string(y);
        }
    }
    bool hasPicture() const override { return picture; }
    int32_t getState() const override { return state; }
    void setX(int32_t px) override { x = px; }
    void reset() override { state = BANNER_HIDDEN; }
    void startFadeIn() override
    {
        counter = 0;
        state = BANNER_FADING_IN;
    }
    void startFadeOut() override
    {
        // The counter has kept running through the hold, so without this the fade-out could end on
        // its first update.
        counter = 0;
        state = BANNER_FADING_OUT;
    }
    // Counts one frame per call. With fadeFrames 3 and holdFrames 2, updates 1 to 3 fade in, 4 and
    // 5 hold, and update 6 is the first to return true; it goes on returning true until another
    // call changes the state. A holdFrames of 0 still spends one update holding, because the
    // counter is compared only after the state is reached.
    bool update() override
    {
        counter += 1;
        switch (state) {
        case BANNER_FADING_IN:
            if (counter >= fadeFrames) {
                counter = 0;
                state = BANNER_HOLDING;
            }
            return false;
        case BANNER_HOLDING:
            if (counter >= holdFrames) {
                state = BANNER_HOLD_OVER;
            }
            return false;
        case BANNER_HOLD_OVER: return true;
        case BANNER_FADING_OUT:
            if (counter >= fadeFrames) {
                state = BANNER_HIDDEN;
            }
            return false;
        default: return false;
        }
    }
    void draw(kolt::dxt::DirectGraphics* graphics) override
    {
        if (state != BANNER_HIDDEN) {
            marker.draw(graphics);
        }
    }
    // Declared before marker, whose label is built from it: members are initialised in the order
    // of declaration.
    int32_t y;
    int32_t x = -1;
    int32_t holdFrames;
    // The steps the scene asked for; the double fades in fadeFrames anyway.
    int32_t fadeInStep = 0;
    int32_t fadeOutStep = 0;
    int32_t fadeFrames = 3;
    bool picture = false;
    int32_t state = BANNER_HIDDEN;
    int32_t counter = 0;
    std::string name;
    DrawMarker marker{"banner " + std::to_string(y)};
};

// The item grid: `owned` says whether anything is owned; each move answers
// the next scripted answer (0 when none is left).
class FakeItemArea : public morva::action::cmp::pause::IItemArea {
public:
    void setOwned(const morva::action::data::PlayerData*) override { reads += 1; }
    bool hasItems() const override { return owned; }
    void selectFirst() override { selected = "first"; }
    void selectLast() override { selected = "last"; }
    void create(platform::gfx::Device*) override {}
    // Records the buttons before looking at the script, so moves also holds the calls made after
    // the answers ran out. Answers are taken from the front, in the order the test pushed them.
    int32_t navigate(int32_t buttons) override
    {
        moves.push_back(buttons);
        if (answers.empty()) {
            return STAYED;
        }
        const int32_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void setActive(bool f) override { focus = f; }
    void setSelectedMarked(bool m) override { marked = m; }
    void drawEntries(kolt::dxt::DirectGraphics* graphics) override { marker.draw(graphics); }
    bool owned = false;
    int32_t reads = 0;
    std::string selected;
    std::vector<int32_t> moves;
    std::vector<int32_t> answers;
    bool focus = false;
    bool marked = true;
    DrawMarker marker{"items"};
};

// Makers of the doubles that keep a pointer to each made part.
struct HudRig {
    // The lambdas in here capture the address of this rig, so a copied rig would still fill the
    // slots of the first one.
    morva::action::cmp::hud::HudFactories factories;
    FakeGauge* life = nullptr;
    FakeGauge* skill = nullptr;
    FakeGauge* boss = nullptr;
    FakeFlowerGauge* flower = nullptr;
    FakeGaugeFrame* frame = nullptr;
    FakeBossFrame* bossFrame = nullptr;
    FakeCombo* combo = nullptr;
    FakeSkillName* skillName = nullptr;
    FakeBoard* board = nullptr;
    FakeBackdrop* backdrop = nullptr;
    std::vector<FakeBanner*> banners;
    FakeItemArea* items = nullptr;
    bool itemsOwned = false;

    HudRig()
    {
        using namespace morva::action::cmp;
        factories.lifeGauge = [this](int32_t v, int32_t m) {
            auto made = std::make_unique<FakeGauge>(v, m);
            (life == nullptr ? life : boss) = made.get();
            return std::unique_ptr<hud::IHudGauge>(std::move(made));
        };
        factories.skillGauge = [this](int32_t v, int32_t m) { return keep(skill, std::make_unique<FakeGauge>(v, m)); };
        factories.flowerGauge = [this] { return keep(flower, std::make_unique<FakeFlowerGauge>()); };
        factories.gaugeFrame = [this] { return keep(frame, std::make_unique<FakeGaugeFrame>()); };
        factories.bossGaugeFrame = [this] { return keep(bossFrame, std::make_unique<FakeBossFrame>()); };
        factories.comboCounter = [this] { return keep(combo, std::make_unique<FakeCombo>()); };
        factories.skillNameBanner = [this] { return keep(skillName, std::make_unique<FakeSkillName>()); };
        factories.boardWindow = [this](int32_t x, int32_t y) { return keep(board, std::make_unique<FakeBoard>(x, y)); };
        factories.skillBackdrop = [this] { return keep(backdrop, std::make_unique<FakeBackdrop>()); };
        factories.banner = [this](int32_t y, int32_t fadeIn, int32_t fadeOut, int32_t hold) {
            auto made = std::make_unique<FakeBanner>(y, hold);
            made->fadeInStep = fadeIn;
            made->fadeOutStep = fadeOut;
            banners.push_back(made.get());
            return made;
        };
        factories.itemArea = [this] {
            auto made = keep(items, std::make_unique<FakeItemArea>());
            // Copied once, when the part is made: set itemsOwned before the scene creates its
            // parts, or change items->owned afterwards.
            items->owned = itemsOwned;
            return made;
        };
    }
    // Every create makes new parts.
    void forget()
    {
        // Needed before the scene makes its parts a second time: with life still set, the new life
        // gauge would land in boss. The slots filled through keep are overwritten anyway, but
        // banners would still have the old pointers in front.
        life = boss = skill = nullptr;
        banners.clear();
    }

private:
    // Stores the address before ownership leaves with the return value. The caller gets the only
    // owner, so the slot is good no longer than the part lives. T is the fake's own type, which
    // lets a test reach its extra fields.
    template <typename T>
    static std::unique_ptr<T> keep(T*& slot, std::unique_ptr<T> made)
    {
        slot = made.get();
        return made;
    }
};

}  // namespace morva::test
