#pragma once
#include <cstdint>

namespace kolt {
class KDirectAudio;
}

namespace kolt::sound {

// A sound the game plays: a whole effect, streamed music or MIDI music.
class ISound {
public:
    virtual ~ISound() = default;

    // The file name may be null (the sound reports that in a box).
    virtual bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) = 0;
    // The name in the Japanese code page.
    virtual bool read(KDirectAudio& audio, const char* name, int bufferCount) = 0;
    virtual bool isLooping() = 0;
    virtual bool isPlaying() = 0;
    virtual int getVolume() = 0;
    virtual int getPan() = 0;
    virtual void setLooping(bool looping) = 0;
    // Clamped to 0..100.
    virtual void setVolume(int volume) = 0;
    virtual void setPan(int pan) = 0;
    virtual bool play(bool loop) = 0;
    // Pauses when playing, resumes otherwise.
    virtual bool togglePause() = 0;
    virtual bool stop() = 0;
    // Lets go of the device objects and the file.
    virtual void release() = 0;
};

// The state every sound shares, and the volume scale of the devices.
class AbstractSound : public ISound {
public:
    // The name turned to the wide one, read by the class's own read.
    bool read(KDirectAudio& audio, const char* name, int bufferCount) override;
    using ISound::read;
    bool isLooping() override { return looping; }
    int getVolume() override { return volume; }
    int getPan() override { return pan; }
    void setLooping(bool loop) override { looping = loop; }

    // A volume 0..100 (clamped) as an attenuation in hundredths of a decibel:
    // whole decibels of -40 x (1 - log base 100 of v), truncated toward zero;
    // 0 is silence (-10000).
    static int32_t toAttenuation(int volume);
    static int clampVolume(int volume);

protected:
    bool looping = false;
    int32_t volume = 100;
    int32_t pan = 0;
};

}  // namespace kolt::sound
