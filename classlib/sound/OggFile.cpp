#include "classlib/sound/OggFile.h"

#include "classlib/util/KMessageBox.h"
#include "classlib/util/KString.h"
#include "platform/core/Files.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kolt::sound {

namespace {
constexpr int kPiece = 4096;
void error(const char16_t* caption, const char16_t* text)
{
    util::KMessageBox::getInstance()->showError(KString(caption), KString(text));
}
}  // namespace

struct OggFile::Decoder {
    OggVorbis_File file;
};

OggFile::OggFile() : decoder_(std::make_unique<Decoder>()) {}

OggFile::~OggFile()
{
    clear();
}

void OggFile::clear()
{
    if (opened) {
        ov_clear(&decoder_->file);
    }
    opened = false;
    format = WaveFormatEx{};
    dataSize = 0;
}

bool OggFile::open(const char16_t* name)
{
    clear();
    if (name == nullptr) {
        error(u"OggFile.openOggFile()", u"ファイル名が指定されていません。");
        return false;
    }
    // The file is opened by its resolved native path (UTF-8), whatever
    // characters the name has.
    return openNative(platform::files::resolvePath(name));
}

bool OggFile::open(const char* name)
{
    if (name == nullptr) {
        return open(static_cast<const char16_t*>(nullptr));
    }
    KString wide(name);
    return open(wide.c_str());
}

bool OggFile::openNative(const std::string& path)
{
    // Opened here rather than by the decoder, which would wait for ever on a
    // FIFO in the file's place.
    const platform::files::OpenedFile found = platform::files::openRegularFile(path);
    if (found.status != platform::files::OpenStatus::opened) {
        return false;
    }
    std::FILE* file = ::fdopen(found.fd, "rb");
    if (file == nullptr) {
        ::close(found.fd);
        return false;
    }
    // From here on the decoder closes the file, except when it refuses it.
    if (ov_open_callbacks(file, &decoder_->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(file);
        return false;
    }
    opened = true;
    vorbis_info* info = ov_info(&decoder_->file, -1);
    ogg_int64_t samples = ov_pcm_total(&decoder_->file, -1);
    // An unseekable stream has no total, and one too long for the size field
    // cannot be held in a buffer: both are refused like a file that does not open.
    // The limit is tested before multiplying: a damaged last granule position
    // can be any 64-bit count.
    if (!info || info->channels <= 0 || samples < 0 || samples > INT32_MAX / (info->channels * 2)) {
        clear();
        return false;
    }
    format.formatTag = 1;
    format.channels = static_cast<uint16_t>(info->channels);
    format.samplesPerSec = static_cast<uint32_t>(info->rate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(info->channels * 2);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.extraSize = 0;
    dataSize = static_cast<int32_t>(samples * info->channels * 2);
    if (!rewind()) {
        error(u"エラー", u"ちゃんと読み込めて…ない！？");
        close();
        return false;
    }
    return true;
}

bool OggFile::rewind()
{
    if (!opened) {
        return true;
    }
    return ov_time_seek(&decoder_->file, 0) == 0;
}

bool OggFile::read(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead)
{
    if (!opened) {
        return false;
    }
    if (destination == nullptr) {
        if (bytesRead) {
            *bytesRead = 0;
        }
        return false;
    }
    std::memset(destination, 0, bytes);
    uint32_t decoded = 0;
    bool restarted = false;
    uint32_t sinceRestart = 0;
    while (decoded < bytes) {
        int want = static_cast<int>(bytes - decoded < kPiece ? bytes - decoded : kPiece);
        int section = 0;
        long got = ov_read(&decoder_->file, reinterpret_cast<char*>(destination + decoded), want, 0, 2, 1, &section);
        if (got == 0) {
            // A stream that gives nothing right after a restart would restart for ever.
            if (!loop || (restarted && sinceRestart == 0) || ov_time_seek(&decoder_->file, 0) != 0) {
                break;
            }
            restarted = true;
            sinceRestart = 0;
            continue;
        }
        if (got == OV_HOLE) {
            continue;
        }
        if (got < 0) {
            break;
        }
        decoded += static_cast<uint32_t>(got);
        sinceRestart += static_cast<uint32_t>(got);
    }
    if (bytesRead) {
        *bytesRead = decoded;
    }
    return true;
}

bool OggFile::close()
{
    clear();
    return true;
}

}  // namespace kolt::sound
