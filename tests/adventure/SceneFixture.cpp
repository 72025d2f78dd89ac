/*
 * Sets up the surroundings in which a test plays an adventure scene: a scratch folder for scripts,
 * pictures and sounds, a sound manager and an 800 by 600 device on the headless backend. A test
 * writes its files first, then calls scene(), which builds the scene held in `current`, then
 * enter(), which loads it, and then frame() or runToEnd(). The last three act on `current`, so
 * scene() has to come before them.
 */
#include "tests/adventure/SceneFixture.h"

#include "classlib/security/DataFileKey.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "tests/support/SoundData.h"
#include "tools/datagen/Formats.h"

#include <filesystem>

namespace morva::test {

AdventureFixture::AdventureFixture()
{
    kolt::security::registerDataFileKeys();
    std::filesystem::create_directories(root() / "script");
    std::filesystem::create_directories(root() / "image");
    std::filesystem::create_directories(root() / "sound");
    sounds = std::make_unique<kolt::sound::SoundManager>();
    sounds->createAudio(nullptr);
    platform::gfx::PresentParams params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = true;
    device = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                     platform::gfx::VertexProcessing::Software, nullptr, params);
}

AdventureFixture::~AdventureFixture()
{
    // The scene was given a plain pointer to the sound manager, so it is destroyed before the
    // manager.
    current.reset();
    sounds.reset();
}

void AdventureFixture::writeDatScript(const std::string& name, const std::vector<std::u16string>& lines)
{
    writeBytes(root() / "script" / name, datagen::encodeScript(lines));
}

void AdventureFixture::writeTextScript(const std::string& name, const std::vector<std::u16string>& lines)
{
    writeBytes(root() / "script" / name, datagen::encodeCp932Text(lines));
}

void AdventureFixture::writeFile(const std::string& relative, const std::string& bytes)
{
    writeBytes(root() / relative, bytes);
}

void AdventureFixture::writeWav(const std::string& relative)
{
    // The qualified name is needed: inside this class the member writeFile hides the namespace
    // function of the same name.
    morva::test::writeFile((root() / relative).string(), makeWav(WavLayout{}, toBytes(testSignal(4410, 2))));
}

kado::adv::AdventureScene& AdventureFixture::scene(const char16_t* scriptPath, int nextLabel)
{
    writeFile("image/talk.kte");
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image\\talk.kte", scriptPath, nextLabel);
    current->setSoundManager(sounds.get());
    current->setPictureFactoryMaker([this](platform::gfx::Device*) {
        auto made = std::make_unique<FakePictureFactory>();
        made->sizes["image\\talk.kte"] = {800, 150};
        // Ownership goes to the caller with the return, so `pictures` is a borrowed pointer, good
        // while that factory lives.
        pictures = made.get();
        return made;
    });
    return *current;
}

bool AdventureFixture::enter()
{
    // What the scene control does at every switch.
    kolt::util::RepeatedBoxGuard::newVisit();
    current->release();
    current->init();
    current->setState(kolt::dxt::SCENE_STAY);
    return current->create(nullptr, device.get());
}

void AdventureFixture::frame() { current->update(&input); }

int AdventureFixture::runToEnd(int limit)
{
    // Counts from 1, so a scene that leaves in its first update gives 1; -1 means it still stayed
    // after `limit` updates.
    for (int updates = 1; updates <= limit; ++updates) {
        frame();
        if (current->getState() != kolt::dxt::SCENE_STAY) {
            return updates;
        }
    }
    return -1;
}

std::vector<std::pair<std::string, std::string>> AdventureFixture::boxes()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& record : headless().boxRecorder().records()) {
        out.emplace_back(kolt::KString(record.request.caption).toUtf8(), kolt::KString(record.request.text).toUtf8());
    }
    return out;
}

}  // namespace morva::test
