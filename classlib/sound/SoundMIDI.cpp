/*
 * Loads a MIDI file as a segment, downloads it to the audio devices' performance and plays it
 * there. A successful download in read is the condition for everything later: play raises an
 * Exception without it, and togglePause does nothing. The address of the KDirectAudio given to
 * read is kept, so that object must outlive the sound. Volume and stop act on the whole
 * performance, not on this segment alone. playState follows the calls made on this class and is
 * not asked of the device.
 */
#include "classlib/sound/SoundMIDI.h"

#include "classlib/excp/Exception.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/sound/KDirectAudio.h"
#include "classlib/util/KString.h"
#include "platform/core/Files.h"

namespace kolt::sound {

namespace pa = platform::audio;

namespace {
constexpr int32_t kNew = 0, kLoaded = 1, kPlaying = 2, kStopped = 4;
const char16_t* const DAMAGED_FILE = u"SoundMIDI::read()###MIDIファイルが不正です。：";
const char16_t* const UNREADABLE_FILE = u"SoundMIDI::read()###MIDIファイルの読込みに失敗しました。：";

// A file that is there but damaged, or cannot be read, is named as such, so
// that it is not taken for a missing one.
[[noreturn]] void throwLoadFailure(pa::Result result, const KString& path)
{
    switch (result) {
    case pa::Result::InvalidFile: throw excp::IOException(KString(DAMAGED_FILE).append(path));
    case pa::Result::Failed: throw excp::IOException(KString(UNREADABLE_FILE).append(path));
    default: throw excp::FileNotFoundException(path);
    }
}
}  // namespace

SoundMIDI::~SoundMIDI()
{
    // Named with its class because a destructor does not dispatch to a derived override.
    SoundMIDI::release();
}

bool SoundMIDI::read(KDirectAudio& devices, const char16_t* name, int)
{
    audio = &devices;
    release();
    KString path(name);
    pa::MusicPerformance* performance = devices.performance();
    // Without the MIDI side (the sound device could not be set up) the file
    // cannot be loaded, which the game learns as for a missing file.
    const pa::Result loaded = name == nullptr || performance == nullptr
                                  ? pa::Result::NotFound
                                  : performance->loadSegment(platform::files::resolvePath(path), segment);
    // A load that reports Ok but yields no segment also ends here, and is raised as a missing file
    // by the default case.
    if (loaded != pa::Result::Ok || !segment) {
        segment.reset();
        throwLoadFailure(loaded, path);
    }
    KString lower = path.toLowerCase();
    // The text is looked for anywhere in the lower-cased path, so "BGM.MID" matches and so does a
    // folder called "midi".
    if (lower.indexOf(u"mid") >= 0 || lower.indexOf(u"rmi") >= 0) {
        if (performance->setStandardMidiFile(*segment) != pa::Result::Ok) {
            throw excp::Exception(KString(u"セグメントにパラメータを設定できませんでした。"));
        }
    }
    if (performance->download(*segment) == pa::Result::Ok) {
        playState = kLoaded;
        downloaded = true;
    }
    return true;
}

bool SoundMIDI::isPlaying()
{
    return segment && playState == kPlaying;
}

void SoundMIDI::setVolume(int v)
{
    volume = clampVolume(v);
    if (audio && audio->performance()) {
        audio->performance()->setMasterVolume(toAttenuation(volume));
    }
}

void SoundMIDI::start(uint32_t musicTime)
{
    if (!downloaded) {
        throw excp::Exception(KString(u"MIDIがダウンロードできていません。"));
    }
    std::shared_ptr<pa::SegmentState> state;
    if (audio->performance()->playSegment(*segment, looping, musicTime, state) == pa::Result::Ok) {
        segmentState = std::move(state);
    }
    playState = kPlaying;
}

bool SoundMIDI::play(bool loop)
{
    // Silent music counts as started: the call succeeds even when nothing was downloaded, and
    // looping keeps its old value.
    if (volume == 0) {
        return true;
    }
    if (!downloaded) {
        throw excp::Exception(KString(u"MIDIがダウンロードできていません。"));
    }
    setLooping(loop);
    start(0);
    return true;
}

bool SoundMIDI::togglePause()
{
    if (!downloaded) {
        return true;
    }
    // The position has to be taken before stop. Paused at tick 960, the next toggle starts at 960
    // and puts pausePosition back to 0; without a segment state the piece resumes from the top.
    if (isPlaying()) {
        pausePosition = segmentState ? static_cast<int32_t>(segmentState->seekTick()) : 0;
        stop();
    } else {
        start(static_cast<uint32_t>(pausePosition));
        pausePosition = 0;
    }
    return true;
}

bool SoundMIDI::stop()
{
    if (isPlaying() && audio && audio->performance()) {
        audio->performance()->stop();
    }
    playState = kStopped;
    return true;
}

void SoundMIDI::release()
{
    // The segment is stopped, then unloaded, and only then destroyed, since unload still needs it.
    // playState is set last because stop has just made it kStopped.
    if (segment) {
        stop();
        if (downloaded && audio && audio->performance()) {
            audio->performance()->unload(*segment);
        }
    }
    downloaded = false;
    segment.reset();
    segmentState.reset();
    playState = kNew;
}

}  // namespace kolt::sound
