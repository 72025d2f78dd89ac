#include "classlib/sound/WaveFile.h"

#include "classlib/util/KMessageBox.h"
#include "classlib/util/KString.h"
#include "platform/core/Files.h"

#include <cstring>

namespace kolt::sound {

namespace pa = platform::audio;

namespace {
void error(const KString& caption, const KString& text)
{
    util::KMessageBox::getInstance()->showError(caption, text);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool WaveFile::open(const char16_t* name)
{
    if (name == nullptr) {
        error(u"WaveFile.openWaveFile()", u"ファイル名が指定されていません。");
        return false;
    }
    close();
    if (!file_.open(platform::files::resolvePath(name))) {
        error(u"openWaveFile().ファイルが開けません。", KString(name));
        return false;
    }
    if (!readMMIO()) {
        close();
        error(u"WaveFile.open()", u"readMMIO()に失敗しました。");
        return false;
    }
    if (!rewind()) {
        error(u"エラー", u"ちゃんと読み込めて…ない！？");
        close();
        return false;
    }
    return true;
}

bool WaveFile::open(const char* name)
{
    if (name == nullptr) {
        return open(static_cast<const char16_t*>(nullptr));
    }
    KString wide(name);
    return open(wide.c_str());
}

bool WaveFile::refuse(const char16_t* text)
{
    error(u"WaveFile::readMMIO()", text);
    close();
    return false;
}

bool WaveFile::readMMIO()
{
    format = WaveFormatEx{};
    if (!file_.descend(riff_, nullptr)) {
        return refuse(u"チャンク進入エラー");
    }
    if (riff_.id != pa::fourcc("RIFF") || riff_.formType != pa::fourcc("WAVE")) {
        return refuse(u"有効なファイルでありません。");
    }
    pa::RiffFile::Chunk fmt;
    if (!file_.descend(fmt, &riff_, pa::fourcc("fmt "))) {
        return refuse(u"fmtチャンクが見つかりませんでした。");
    }
    if (fmt.size < 16) {
        return refuse(u"PCM_Waveフォーマットでありません。");
    }
    uint8_t record[16];
    if (file_.read(record, 16) != 16) {
        return refuse(u"fmtチャンク読み出しに失敗しました。");
    }
    // A block alignment of 0 is no usable PCM layout (and would divide by zero
    // when a stream sizes its segments), so it is refused with the format.
    if (le16(record) != pa::kFormatPcm || le16(record + 12) == 0) {
        return refuse(u"PCMフォーマットじゃないよぉ…");
    }
    format.formatTag = le16(record);
    format.channels = le16(record + 2);
    format.samplesPerSec = le32(record + 4);
    format.avgBytesPerSec = le32(record + 8);
    format.blockAlign = le16(record + 12);
    format.bitsPerSample = le16(record + 14);
    format.extraSize = 0;
    if (!file_.ascend(fmt)) {
        return refuse(u"fmtチャンクから抜け出せませんでした…");
    }
    return true;
}

bool WaveFile::rewind()
{
    if (!file_.isOpen() || !file_.seek(riff_.dataOffset + 4)) {
        error(u"rewindWaveFile()", u"波形データの頭だしに失敗しました…");
        return false;
    }
    if (!file_.descend(data_, &riff_, pa::fourcc("data"))) {
        error(u"rewindWaveFile()", u"チャンクのデータ部に進入できませんでした。");
        return false;
    }
    // A header that claims more data than the file holds is cut to what is
    // there, so nothing is sized by a number the file merely states.
    uint64_t present = file_.fileSize() - data_.dataOffset;
    uint32_t bytes = static_cast<uint32_t>(data_.size < present ? data_.size : present);
    // A trailing part of a sample cannot be played; repeating it would shift
    // every later sample of a looping sound out of step.
    if (format.blockAlign != 0) {
        bytes -= bytes % format.blockAlign;
    }
    remaining_ = bytes;
    dataSize_ = remaining_;
    return true;
}

bool WaveFile::readLooping(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead)
{
    if (!read(destination, bytes, bytesRead)) {
        return false;
    }
    const uint32_t copy = *bytesRead;
    // Only a whole copy of the data, read from its first sample, repeats as
    // it stands; anything else is an ordinary read.
    if (copy == 0 || copy == bytes || copy != dataSize_ || remaining_ != 0) {
        return true;
    }
    // Doubling keeps the filled part a whole number of copies, so a short
    // sound costs one read and a few copies, not one rewind per repeat.
    uint32_t filled = copy;
    while (filled < bytes) {
        const uint32_t n = filled < bytes - filled ? filled : bytes - filled;
        std::memcpy(destination + filled, destination, n);
        filled += n;
    }
    *bytesRead = filled;
    // The file goes on where the last copy stopped, as if every repeat had
    // been read from it.
    const uint32_t offset = filled % copy;
    if (!file_.seek(data_.dataOffset + offset)) {
        return false;
    }
    remaining_ = dataSize_ - offset;
    return true;
}

bool WaveFile::read(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead)
{
    if (!file_.isOpen() || destination == nullptr || bytesRead == nullptr) {
        return false;
    }
    uint32_t count = bytes < remaining_ ? bytes : remaining_;
    if (file_.read(destination, count) != count) {
        error(u"WaveFile::readWaveToBuffer()", u"不正なEOFが検出されました");
        return false;
    }
    remaining_ -= count;
    *bytesRead = count;
    return true;
}

bool WaveFile::close()
{
    file_.close();
    format = WaveFormatEx{};
    remaining_ = 0;
    dataSize_ = 0;
    return true;
}

}  // namespace kolt::sound
