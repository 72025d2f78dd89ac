#pragma once
#include "player/characters/Ruzi.h"
#include "tests/player/PlayerRig.h"

namespace morva::test {

// Ruzi in one room with a floor, under the real object manager and the
// default keys, standing at (300, 398).
struct RuziRig {
    Trace trace;
    FakeStageData stage{trace};
    FakeSceneLink link;
    morva::action::Camera camera;
    morva::action::data::PlayerData progress;
    morva::config::SettingData settings;
    morva::action::obj::WorldFactories factories;
    morva::action::obj::ObjectManager world;
    ScriptedPad pad{settings};
    morva::action::obj::Ruzi* ruzi = nullptr;

    RuziRig()
    {
        stage.room = roomFromArt({
            "....................", "....................", "....................", "....................",
            "....................", "....................", "....................", "....................",
            "....................", "....................", "....................", "....................",
            "....................", "....................", "####################",
        });
        stage.restartX = 300;
        stage.restartY = PlayerRig::FLOOR_Y - 50;
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.mapWidth = stage.getMapWidth();
        camera.mapHeight = stage.getMapHeight();
        factories.player = [this] {
            auto made = std::make_unique<morva::action::obj::Ruzi>();
            ruzi = made.get();
            return made;
        };
        world.camera = &camera;
        world.stageData = &stage;
        world.sceneLink = &link;
        world.playerData = &progress;
        world.settings = &settings;
        world.factories = &factories;
        world.pictureReader = [](const kolt::KString&, int32_t w, int32_t h, int32_t frames) {
            return std::unique_ptr<morva::action::obj::IPicture>(
                std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
        world.createPlayer();
        ruzi->loadAll();
        ruzi->loadSounds();
        world.resetPlayer();
        settle();
    }

    int32_t key(morva::config::SettingData::ButtonAction action) const { return settings.getButton(action); }

    void frame(int word)
    {
        pad.word = word;
        pad.update();
        world.update(&pad);
    }
    void frames(int count, int word)
    {
        for (int i = 0; i < count; ++i) {
            frame(word);
        }
    }
    // A press of a key (with these others held), then a frame with it let go.
    void press(int32_t keyMask, int32_t held = 0)
    {
        frame(keyMask | held);
        frame(held);
    }
    void settle()
    {
        for (int i = 0; i < 60 && !(ruzi->has(morva::action::obj::MS_STAND) && ruzi->vy == 0.0F); ++i) {
            frame(0);
        }
    }
};

}  // namespace morva::test
