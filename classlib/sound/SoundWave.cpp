/*
 * Plays a sound held whole in device buffers, the first one filled from the file and the others
 * duplicated from it. startWholeRead begins a read by dropping the old buffers and marking the
 * sound unreadable; bufferWhole makes the new ones, clears the mark and fills the first. To play,
 * bufferToPlay picks a buffer and restores lost memory, then readyBuffer refills it if needed and
 * sets volume and pan. While the sound is marked unreadable and has no buffers, playing, stopping
 * and asking its state fail without a further box. Derived classes change the texts and the sample
 * source through captions and file.
 */
#include "classlib/sound/SoundWave.h"

#include "classlib/sound/KDirectAudio.h"
#include "classlib/util/KMessageBox.h"
#include "platform/core/CrtRandom.h"
#include "platform/core/Thread.h"

#include <cstring>

namespace kolt::sound {

namespace pa = platform::audio;

SoundWave::~SoundWave()
{
    SoundWave::release();
}

SoundWave::Captions SoundWave::captions() const
{
    return {u"SoundWave::play()", u"SoundWave.fillupBuffer()", u"SoundWave::stop()", u"SoundWave::reset()"};
}

void SoundWave::box(const KString& caption, const KString& text)
{
    util::KMessageBox::getInstance()->showError(caption, text);
}

// Gets back the memory of a buffer the device has taken away. With restored true the memory is
// there again but its samples are not, so the caller must fill it. The wait goes on in 10 ms steps
// for as long as restore answers BufferLost; any other answer ends it.
bool SoundWave::restoreBuffer(pa::SoundBuffer* buffer, bool& restored)
{
    restored = false;
    if (buffer == nullptr) {
        box(u"SoundWave::restoreBuffer()", u"NULL指定しないでよ(///)！！");
        return false;
    }
    uint32_t status = 0;
    if (buffer->getStatus(status) != pa::Result::Ok) {
        box(u"SoundWave::restoreBuffer()", u"GetStatus()に失敗しました。");
        return false;
    }
    if (status & pa::kStatusBufferLost) {
        while (buffer->restore() == pa::Result::BufferLost) {
            platform::sleepMs(10);
        }
        restored = true;
    }
    return true;
}

// Prefers the first buffer whose status says it is not playing. When there is none, a random one
// is taken over, so null means only that there are no buffers: with 4 buffers, a random value of
// 10 picks index 10 % 4 = 2.
pa::SoundBuffer* SoundWave::chooseBuffer()
{
    if (buffers.empty()) {
        return nullptr;
    }
    for (auto& b : buffers) {
        uint32_t status = 0;
        if (b->getStatus(status) == pa::Result::Ok && !(status & pa::kStatusPlaying)) {
            return b.get();
        }
    }
    return buffers[static_cast<size_t>(platform::crtRand()) % buffers.size()].get();
}

// Writes the file's samples into the buffer from the beginning and pads what is left with silence.
// The buffer is restored before the lock because lost memory cannot be locked, and each path after
// a successful lock has to unlock.
bool SoundWave::fillupBuffer(pa::SoundBuffer* buffer, bool loop)
{
    const Captions c = captions();
    if (buffer == nullptr) {
        box(u"エラー", u"バッファーないよ？");
        return false;
    }
    bool restored = false;
    if (!restoreBuffer(buffer, restored)) {
        box(c.fillup, u"restoreBuffer()に失敗しました。");
        return false;
    }
    pa::LockSpan first, second;
    // A lock from offset 0 over the whole length does not wrap round the end, so first covers
    // everything and second is only handed back to unlock.
    if (buffer->lock(0, bufferBytes, first, second) != pa::Result::Ok) {
        box(c.fillup, u"バッファのロック失敗しました。");
        return false;
    }
    SoundFile* source = file();
    uint32_t got = 0;
    // The rewind matters on a refill, when the previous fill has left the file at its end.
    if (source == nullptr || !source->rewind() || !source->read(first.data, first.bytes, &got)) {
        buffer->unlock(first, second);
        box(c.fillup, u"readWaveToBuffer()失敗しました。");
        return false;
    }
    uint8_t silence = source->silence();
    // With 1000 bytes to fill and 600 read, a looping fill asks for the other 400 from the top of
    // the file; whatever is still missing becomes silence, which is 128 for 8-bit samples and 0
    // otherwise.
    if (got < first.bytes) {
        if (loop && fillLoops() && got > 0 && soundFile && soundFile->rewind()) {
            uint32_t more = 0;
            if (soundFile->readLooping(first.data + got, first.bytes - got, &more)) {
                got += more;
            }
        }
        std::memset(first.data + got, silence, first.bytes - got);
    }
    buffer->unlock(first, second);
    return true;
}

KString SoundWave::unreadableText(const char16_t* failure, const char16_t* name)
{
    KString text(failure);
    if (name != nullptr) {
        text.append(u"：");
        text.append(name);
    }
    return text;
}

KString SoundWave::refusal(const char16_t* failure, const WaveFormatEx& format)
{
    KString text(failure);
    if (!pa::playable(format.pcm())) {
        // The player learns which kind of file it was, not only that it failed.
        text.append(u"：");
        text.append(KString::fromUtf8(pa::describe(format.pcm())));
    }
    return text;
}

// desc is a copy, so the format and source name filled in here do not reach the caller's record. A
// missing device is reported just like a refused buffer, which is how a game running without sound
// ends up with a box and null.
std::unique_ptr<pa::SoundBuffer> SoundWave::createBuffer(KDirectAudio& audio, const SoundFile& source,
                                                         pa::BufferDesc desc, const char16_t* fileName,
                                                         const char16_t* caption, const char16_t* failure)
{
    desc.format = source.getFormat().pcm();
    desc.source = KString(fileName).toUtf8();
    pa::SoundDevice* device = audio.directSound();
    std::unique_ptr<pa::SoundBuffer> made;
    if (device == nullptr || device->createBuffer(desc, made) != pa::Result::Ok) {
        box(caption, refusal(failure, source.getFormat()));
        return nullptr;
    }
    return made;
}

// Makes one buffer and count - 1 duplicates; a count of 3 runs the loop for 1 and 2. They are
// gathered in a local vector, so a duplicate that fails leaves the sound with no buffers rather
// than with part of a set.
bool SoundWave::createBuffers(KDirectAudio& audio, SoundFile& source, const char16_t* fileName, int count,
                              uint32_t flags, const char16_t* caption, const char16_t* failure)
{
    releaseBuffers();
    pa::BufferDesc desc;
    desc.flags = flags;
    desc.bytes = source.getSize();
    desc.hasFormat = source.getFormat().formatTag == pa::kFormatPcm;
    std::unique_ptr<pa::SoundBuffer> first = createBuffer(audio, source, desc, fileName, caption, failure);
    if (!first) {
        return false;
    }
    std::vector<std::unique_ptr<pa::SoundBuffer>> made;
    made.push_back(std::move(first));
    pa::SoundDevice* device = audio.directSound();
    for (int i = 1; i < count; ++i) {
        std::unique_ptr<pa::SoundBuffer> copy;
        if (device->duplicate(*made.front(), copy) != pa::Result::Ok) {
            box(caption, failure);
            return false;
        }
        made.push_back(std::move(copy));
    }
    buffers = std::move(made);
    bufferBytes = desc.bytes;
    bufferCount = count;
    return true;
}

// The mark goes up before the checks, so every early return leaves the sound unreadable until
// bufferWhole succeeds. A count below 1 is refused because the first buffer is the one that gets
// filled and duplicated.
bool SoundWave::startWholeRead(const char16_t* name, int count, const ReadTexts& texts)
{
    releaseBuffers();
    unreadable = true;
    if (name == nullptr) {
        box(texts.caption, texts.noName);
        return false;
    }
    if (count < 1) {
        box(texts.caption, u"バッファーを確保できませんでした。");
        return false;
    }
    return true;
}

bool SoundWave::bufferWhole(KDirectAudio& audio, SoundFile& source, const char16_t* name, int count,
                            const ReadTexts& texts)
{
    if (!createBuffers(audio, source, name, count, pa::kCtrlFrequency | pa::kCtrlPan | pa::kCtrlVolume | pa::kGlobalFocus,
                       texts.caption, texts.noBuffer)) {
        return false;
    }
    unreadable = false;
    // Only the first buffer is filled; this relies on duplicates sharing its sample memory, as
    // DirectSound duplicates do.
    fillupBuffer(buffers.front().get(), false);
    return true;
}

bool SoundWave::read(KDirectAudio& audio, const char16_t* name, int n)
{
    static constexpr ReadTexts kTexts{u"SoundWave.read()", u"ファイル名が指定されていません。",
                                      u"WaveFileを読み込めませんでした。", u"CreateSoundWaveBuffer()に失敗しました。"};
    // A wave that opens but holds no samples is refused like one that does not open.
    return readWhole(audio, name, n, soundFile, kTexts,
                     [](WaveFile& file, const char16_t* path) { return file.open(path) && file.getSize() != 0; });
}

// A buffer whose status cannot be read counts as not playing. The box for missing buffers is held
// back when the caller asks for quiet or the file was unreadable.
bool SoundWave::anyPlaying(bool quiet)
{
    if (buffers.empty()) {
        if (!quiet && !unreadable) {
            box(u"SoundWave::isPlaying()", u"バッファーにデータがありません。");
        }
        return false;
    }
    for (auto& b : buffers) {
        uint32_t status = 0;
        if (b->getStatus(status) == pa::Result::Ok && (status & pa::kStatusPlaying)) {
            return true;
        }
    }
    return false;
}

bool SoundWave::isPlaying()
{
    return anyPlaying(false);
}

// volume keeps the 0..100 value and only the buffers get the attenuation: 50 gives 40 - 20 x
// log10(50) = 6.02 decibels, truncated to 6 and passed as -600.
void SoundWave::setVolume(int v)
{
    volume = clampVolume(v);
    for (auto& b : buffers) {
        b->setVolume(toAttenuation(volume));
    }
}

// pan is kept in the device's unit, so 25 is stored as 2500 and readyBuffer can pass it on without
// scaling it again.
void SoundWave::setPan(int p)
{
    pan = p * 100;
    for (auto& b : buffers) {
        b->setPan(pan);
    }
}

// Each null return has already shown its box, so callers only have to return false.
pa::SoundBuffer* SoundWave::bufferToPlay(const Captions& c, bool& restored)
{
    if (buffers.empty()) {
        box(c.play, u"バッファーにデータがありません。");
        return nullptr;
    }
    pa::SoundBuffer* chosen = chooseBuffer();
    if (chosen == nullptr) {
        box(c.play, u"フリーなバッファーがありません。");
        return nullptr;
    }
    if (!restoreBuffer(chosen, restored)) {
        box(c.play, u"restoreBuffer()に失敗しました。");
        return nullptr;
    }
    return chosen;
}

bool SoundWave::readyBuffer(pa::SoundBuffer& chosen, bool restored, const Captions& c)
{
    if (restored && !fillupBuffer(&chosen, false)) {
        box(c.play, u"fillupBuffer()に失敗しました。");
        return false;
    }
    // Set again before every start, because buffers made by a later read have not seen the earlier
    // setVolume and setPan calls.
    chosen.setVolume(toAttenuation(volume));
    chosen.setPan(pan);
    return true;
}

bool SoundWave::play(bool loop)
{
    if (volume == 0) {
        return true;
    }
    if (unreadable) {
        return false;
    }
    // Stored before the playing check, so a call refused because the sound is already playing
    // still decides whether togglePause will resume it looping.
    setLooping(loop);
    if (anyPlaying(false)) {
        return false;
    }
    const Captions c = captions();
    bool restored = false;
    pa::SoundBuffer* chosen = bufferToPlay(c, restored);
    if (chosen == nullptr || !readyBuffer(*chosen, restored, c)) {
        return false;
    }
    pa::Result r = chosen->play(loop);
    if (r == pa::Result::Ok) {
        return true;
    }
    KString text(u"Play()に失敗しました。：");
    switch (r) {
    case pa::Result::BufferLost: text.append(u"DSERR_BUFFERLOST(バッファメモリが失われました。)"); break;
    case pa::Result::InvalidCall:
        text.append(u"DSERR_INVALIDCALL(このオブジェクトの現在の状態では、この関数は有効ではありません。)");
        break;
    case pa::Result::InvalidParam: text.append(u"DSERR_INVALIDPARAM(無効なパラメータが関数に渡されました。)"); break;
    case pa::Result::PrioLevelNeeded:
        text.append(u"DSERR_PRIOLEVELNEEDED(関数を成功させるために必要な優先レベルを持っていません。)");
        break;
    default: break;
    }
    box(c.play, text);
    return false;
}

bool SoundWave::pauseIfPlaying()
{
    if (!anyPlaying(false)) {
        return false;
    }
    for (auto& b : buffers) {
        b->stop();
    }
    return true;
}

bool SoundWave::togglePause()
{
    if (unreadable) {
        return false;
    }
    // play runs only when nothing was paused. Pausing sends no new position, which only reset
    // does, so a stopped buffer can go on from where it stands.
    return pauseIfPlaying() || play(looping);
}

bool SoundWave::stop()
{
    if (buffers.empty()) {
        if (!unreadable) {
            box(captions().stop, u"バッファーにデータがありません。");
        }
        return false;
    }
    for (auto& b : buffers) {
        b->stop();
    }
    return true;
}

bool SoundWave::reset()
{
    if (buffers.empty()) {
        if (!unreadable) {
            box(captions().reset, u"バッファーにデータがありません。");
        }
        return false;
    }
    for (auto& b : buffers) {
        b->setCurrentPosition(0);
    }
    return true;
}

// bufferBytes and unreadable keep their values here; the next read sets them anew.
void SoundWave::releaseBuffers()
{
    for (auto& b : buffers) {
        b->stop();
    }
    buffers.clear();
    bufferCount = 0;
}

// unreadable is not raised, so after the release of a sound that had loaded, stop and reset report
// the missing data in a box.
void SoundWave::release()
{
    releaseBuffers();
    soundFile.reset();
}

}  // namespace kolt::sound
