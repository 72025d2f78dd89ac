/*
 * Plays an Ogg file through the buffer handling of SoundWave, giving it other captions and another
 * sample source through the virtual captions and file. Unlike SoundWave::play, play here does not
 * refuse while a buffer is sounding, so an effect can overlap itself on its duplicates. Both a
 * zero volume and an unreadable file end play before a buffer is chosen.
 */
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
    static constexpr ReadTexts kTexts{u"SoundOgg.read()", u"ファイル名が不正です。(全角は指定できません。)",
                                      u"OggFileを読み込めませんでした。", u"CreateSoundBuffer()に失敗しました。"};
    // A file that did not open has no format, so the format's check covers the open.
    return readWhole(audio, name, n, oggFile, kTexts, [](OggFile& file, const char16_t* path) {
        file.open(path);
        return file.getFormat().formatTag == pa::kFormatPcm && file.getSize() <= MAX_CLAIMED_BUFFER_BYTES;
    });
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
    bool restored = false;
    pa::SoundBuffer* chosen = bufferToPlay(c, restored);
    if (chosen == nullptr) {
        return false;
    }
    setLooping(loop);
    // Samples are decoded again only when the buffer's memory was lost; otherwise it plays what it
    // already holds.
    if (!readyBuffer(*chosen, restored, c)) {
        return false;
    }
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
