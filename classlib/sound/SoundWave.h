#pragma once
#include "classlib/sound/ISound.h"
#include "classlib/sound/WaveFile.h"
#include "classlib/util/KString.h"
#include "platform/audio/AudioService.h"

#include <memory>
#include <vector>

namespace kolt::sound {

// A WAV file loaded whole into one buffer and its duplicates; the base of the
// other buffer sounds, which reuse its buffer handling.
class SoundWave : public AbstractSound {
public:
    // The largest buffer a sound makes from what a file claims rather than
    // holds: an Ogg file's decoded length, a stream's byte rate. A few
    // damaged header bytes can claim anything, so a sound needing more is
    // refused as a file that cannot be read (about six minutes of 44.1 kHz
    // stereo).
    static constexpr uint64_t MAX_CLAIMED_BUFFER_BYTES = 64u * 1024u * 1024u;

    SoundWave() = default;
    ~SoundWave() override;

    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    using AbstractSound::read;
    bool isPlaying() override;
    void setVolume(int volume) override;
    void setPan(int pan) override;
    bool play(bool loop) override;
    bool togglePause() override;
    bool stop() override;
    void release() override;

    virtual void setExtraFlag(bool flag) { extraFlag = flag; }
    virtual void setExtraValues(int a, int b, int c)
    {
        extraValues[0] = a;
        extraValues[1] = b;
        extraValues[2] = c;
    }
    // Every buffer's play position back to the start.
    virtual bool reset();

    // Whether the file could not be read: such a sound stays silent and
    // quiet (its boxes were shown once, when it was read).
    bool isUnreadable() const { return unreadable; }
    uint32_t getBufferBytes() const { return bufferBytes; }
    platform::audio::SoundBuffer* buffer(int index) const
    {
        return index < static_cast<int>(buffers.size()) ? buffers[index].get() : nullptr;
    }

protected:
    // Box texts of the class, so that subclasses report under their own names.
    struct Captions {
        const char16_t* play;
        const char16_t* fillup;
        const char16_t* stop;
        const char16_t* reset;
    };
    virtual Captions captions() const;
    // Box texts of reading a file whole into the buffers.
    struct ReadTexts {
        const char16_t* caption;
        const char16_t* noName;      // no file name given
        const char16_t* unreadable;  // the file cannot be read (its name follows)
        const char16_t* noBuffer;    // the buffers cannot be made
    };
    virtual SoundFile* file() const { return soundFile.get(); }
    virtual bool fillLoops() const { return true; }

    // Shows an error box; a streamed subclass holds it back while its worker
    // holds the sound's lock.
    virtual void box(const KString& caption, const KString& text);
    bool restoreBuffer(platform::audio::SoundBuffer* buffer, bool& restored);
    platform::audio::SoundBuffer* chooseBuffer();
    bool fillupBuffer(platform::audio::SoundBuffer* buffer, bool loop);
    // The buffer a play starts: a free one (else any of them), restored if
    // it was lost; none after the box.
    platform::audio::SoundBuffer* bufferToPlay(const Captions& c, bool& restored);
    // The chosen buffer filled again if it was lost, at the sound's volume
    // and pan; false after the box.
    bool readyBuffer(platform::audio::SoundBuffer& chosen, bool restored, const Captions& c);
    // Creates the first buffer and the duplicates of `fileName`'s samples;
    // false after the box.
    bool createBuffers(KDirectAudio& audio, SoundFile& source, const char16_t* fileName, int count, uint32_t flags,
                       const char16_t* caption, const char16_t* failure);
    // One buffer of `desc` (its format and source filled from `source` and
    // `fileName`); none after the box of `failure` with its refusal.
    std::unique_ptr<platform::audio::SoundBuffer> createBuffer(KDirectAudio& audio, const SoundFile& source,
                                                               platform::audio::BufferDesc desc,
                                                               const char16_t* fileName, const char16_t* caption,
                                                               const char16_t* failure);
    // A new `File` held in `held` once `opened` has opened it on `name` and
    // found it usable; otherwise none, after the box of a file that cannot be
    // read.
    template <class File, class Opened>
    bool openFile(std::unique_ptr<File>& held, const char16_t* name, Opened opened, const char16_t* caption,
                  const char16_t* failure);
    // The whole file's samples in `count` buffers, the first filled: the
    // read of every sound held whole, over its kind of file.
    template <class File, class Opened>
    bool readWhole(KDirectAudio& audio, const char16_t* name, int count, std::unique_ptr<File>& held,
                   const ReadTexts& texts, Opened opened);
    // The whole read's first steps, which need no file: false after the box.
    bool startWholeRead(const char16_t* name, int count, const ReadTexts& texts);
    // The buffers of an opened file, the first filled: false after the box.
    bool bufferWhole(KDirectAudio& audio, SoundFile& source, const char16_t* name, int count, const ReadTexts& texts);
    void releaseBuffers();
    // A failed buffer's box text: the failure, and the format when the
    // mixer cannot play it.
    static KString refusal(const char16_t* failure, const WaveFormatEx& format);
    // The box text of a file that cannot be read: the failure, "：" and the
    // file's name, so that the player knows which file to restore.
    static KString unreadableText(const char16_t* failure, const char16_t* name);
    bool anyPlaying(bool quiet);
    // Stops every buffer when one plays (a pause keeps their positions);
    // false when none played.
    bool pauseIfPlaying();

    bool extraFlag = false;
    int32_t extraValues[3] = {0, 0, 0};
    std::vector<std::unique_ptr<platform::audio::SoundBuffer>> buffers;
    uint32_t bufferBytes = 0xFFFFFFFFu;
    std::unique_ptr<WaveFile> soundFile;
    int32_t bufferCount = 0;
    bool unreadable = false;
};

template <class File, class Opened>
bool SoundWave::openFile(std::unique_ptr<File>& held, const char16_t* name, Opened opened, const char16_t* caption,
                         const char16_t* failure)
{
    held = std::make_unique<File>();
    if (name != nullptr && opened(*held, name)) {
        return true;
    }
    box(caption, unreadableText(failure, name));
    held.reset();
    return false;
}

template <class File, class Opened>
bool SoundWave::readWhole(KDirectAudio& audio, const char16_t* name, int count, std::unique_ptr<File>& held,
                          const ReadTexts& texts, Opened opened)
{
    if (!startWholeRead(name, count, texts) || !openFile(held, name, opened, texts.caption, texts.unreadable)) {
        return false;
    }
    if (!bufferWhole(audio, *held, name, count, texts)) {
        held.reset();
        return false;
    }
    return true;
}

}  // namespace kolt::sound
