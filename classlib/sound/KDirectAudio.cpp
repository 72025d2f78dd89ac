/*
 * Sets up the sound device first and the MIDI side after it, because create reaches
 * initializeDirectMusic only once the device has its cooperative level and primary format. A
 * failure on the device side shows a box and returns false with directSound_ null again. A failure
 * on the MIDI side leaves create as an Exception instead, with the sound device kept. The device
 * is owned here, while the performance is borrowed from the platform's audio service.
 */
#include "classlib/sound/KDirectAudio.h"

#include "classlib/excp/Exception.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/Platform.h"

namespace kolt {

namespace pa = platform::audio;

namespace {
void error(const char16_t* caption, const char16_t* text)
{
    util::KMessageBox::getInstance()->showError(KString(caption), KString(text));
}
}  // namespace

KDirectAudio::~KDirectAudio()
{
    directSound_.reset();
    if (performance_) {
        performance_->stop();
        performance_ = nullptr;
    }
}

// Whatever step fails, the game runs on without sound buffers: a device that
// is only half set up is let go, so every later read reports its own failure.
bool KDirectAudio::create(platform::Window* window)
{
    directSound_.reset();
    pa::AudioService& service = platform::current().audio();
    std::unique_ptr<pa::SoundDevice> device;
    if (service.createDevice(device) != pa::Result::Ok) {
        error(u"KDirectAudio::create()", u"DirectSoundインターフェースの生成に失敗しました。");
        return false;
    }
    // Stored before the remaining steps because setPrimaryBuffer works on directSound_; each
    // failure below therefore has to reset it.
    directSound_ = std::move(device);
    if (directSound_->setCooperativeLevel(pa::kCooperativePriority) != pa::Result::Ok) {
        error(u"KDirectAudio::create()", u"協調レベルの設定に失敗しました。");
        directSound_.reset();
        return false;
    }
    if (!setPrimaryBuffer()) {
        error(u"KDirectAudio::create()", u"プライマリの設定に失敗しました。");
        directSound_.reset();
        return false;
    }
    KDirectMusic::initializeDirectMusic(*this, window);
    return true;
}

bool KDirectAudio::setPrimaryBuffer()
{
    pa::BufferDesc desc;
    desc.flags = pa::kPrimaryBuffer;
    std::unique_ptr<pa::SoundBuffer> primary;
    if (!directSound_ || directSound_->createBuffer(desc, primary) != pa::Result::Ok) {
        error(u"KDirectAudio::setPrimaryBuffer()", u"プライマリバッファの生成に失敗しました。");
        return false;
    }
    // The derived numbers must agree: 2 channels x 16 bits / 8 = 4 bytes a frame, and 44100 x 4 =
    // 176400 bytes a second.
    pa::WaveFormat cdQuality{pa::kFormatPcm, 2, 44100, 176400, 4, 16};
    if (primary->setFormat(cdQuality) != pa::Result::Ok) {
        error(u"KDirectAudio::setPrimaryBuffer()", u"フォーマットの設定に失敗しました。");
        return false;
    }
    return true;
}

void KDirectMusic::initializeDirectMusic(KDirectAudio& audio, platform::Window*)
{
    pa::AudioService& service = platform::current().audio();
    if (service.setUpMusic(pa::MusicSetup::Loader) != pa::Result::Ok) {
        throw excp::Exception(KString(u"KDirectMusic::initializeDirectMusic()内で、ローダーの生成ができませんでした。"));
    }
    if (service.setUpMusic(pa::MusicSetup::Performance) != pa::Result::Ok) {
        throw excp::Exception(KString(u"KDirectMusic::initializeDirectMusic()内で、パフォーマンスの生成ができませんでした。"));
    }
    if (service.setUpMusic(pa::MusicSetup::InitAudio) != pa::Result::Ok) {
        throw excp::Exception(KString(u"KDirectMusic::initializeDirectMusic()内で、パフォーマンスの初期化ができませんでした。"));
    }
    // Assigned after all three steps, so an exception above leaves the pointer as it was.
    audio.performance_ = &service.music();
}

}  // namespace kolt
