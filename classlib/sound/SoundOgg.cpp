#include "classlib/sound/SoundOgg.h"

namespace kolt::sound {

namespace pa = platform::audio;

SoundOgg::SoundOgg()
{
    bufferBytes = 0;
}

SoundOgg::~SoundOgg()
{
    SoundOgg::release();
}

SoundWave::Captions SoundOgg::captions() const
{
    return {u"SoundOgg::play()", u"SoundOgg.fillupBuffer()", u"SoundOgg::stop()", u"SoundOgg::reset()"};
}

bool SoundOgg::read(KDirectAudio& audio, const char16_t* name, int n)
{
    releaseBuffers();
    unreadable = true;
    if (name == nullptr) {
        box(u"SoundOgg.read()", u"ファイル名が不正です。(全角は指定できません。)");
        return false;
    }
    if (n < 1) {
        box(u"SoundOgg.read()", u"バッファーを確保できませんでした。");
        return false;
    }
    oggFile = std::make_unique<OggFile>();
    oggFile->open(name);
    if (oggFile->getFormat().formatTag != pa::kFormatPcm || oggFile->getSize() > MAX_CLAIMED_BUFFER_BYTES) {
        box(u"SoundOgg.read()", unreadableText(u"OggFileを読み込めませんでした。", name));
        oggFile.reset();
        return false;
    }
    if (!createBuffers(audio, *oggFile, name, n, pa::kCtrlFrequency | pa::kCtrlPan | pa::kCtrlVolume | pa::kGlobalFocus,
                       u"SoundOgg.read()", u"CreateSoundBuffer()に失敗しました。")) {
        oggFile.reset();
        return false;
    }
    unreadable = false;
    fillupBuffer(buffers.front().get(), false);
    return true;
}

bool SoundOgg::read(KDirectAudio& audio, const char* name, int n)
{
    if (name == nullptr) {
        return read(audio, static_cast<const char16_t*>(nullptr), n);
    }
    KString wide(name);
    return read(audio, wide.c_str(), n);
}

bool SoundOgg::play(bool loop)
{
    if (volume == 0) {
        return true;
    }
    if (unreadable) {
        return false;
    }
    const Captions c = captions();
    if (buffers.empty()) {
        box(c.play, u"バッファーにデータがありません。");
        return false;
    }
    pa::SoundBuffer* chosen = chooseBuffer();
    if (chosen == nullptr) {
        box(c.play, u"フリーなバッファーがありません。");
        return false;
    }
    bool restored = false;
    if (!restoreBuffer(chosen, restored)) {
        box(c.play, u"restoreBuffer()に失敗しました。");
        return false;
    }
    setLooping(loop);
    if (restored && !fillupBuffer(chosen, false)) {
        box(c.play, u"fillupBuffer()に失敗しました。");
        return false;
    }
    chosen->setVolume(toAttenuation(volume));
    chosen->setPan(pan);
    if (chosen->play(loop) != pa::Result::Ok) {
        box(c.play, u"Play()に失敗しました。");
        return false;
    }
    return true;
}

void SoundOgg::release()
{
    releaseBuffers();
    oggFile.reset();
}

}  // namespace kolt::sound
