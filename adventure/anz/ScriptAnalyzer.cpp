#include "adventure/anz/ScriptAnalyzer.h"

#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/io/ByteFileReader.h"
#include "classlib/io/TextFileReader.h"
#include "classlib/security/PasswordStore.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/StringTokenizer.h"

#include <memory>

namespace kado::adv::anz {

using kolt::KString;

namespace {

std::unique_ptr<kolt::io::FileReader> openScript(const kolt::io::FileInfo& file, const KString& lowerName)
{
    if (lowerName.hasExtension("txt")) {
        // A script that is there but cannot be opened (a folder, a FIFO, a
        // device, no permission) is refused as the record reader refuses
        // one, not played as an empty script.
        auto text = std::make_unique<kolt::io::TextFileReader>(file);
        text->requireOpen();
        return text;
    }
    if (lowerName.hasExtension("dat")) {
        auto reader = std::make_unique<kolt::io::ByteFileReader>(file);
        reader->setIntKey(0);
        reader->setStringKey(kolt::security::PasswordStore::get("dat"));
        return reader;
    }
    throw kolt::excp::IOException(KString(u"ファイルが対応していません。：") + lowerName);
}

// Closes the reader however the pass ends.
struct ClosingReader {
    std::unique_ptr<kolt::io::FileReader> reader;
    ~ClosingReader()
    {
        if (reader) {
            reader->close();
        }
    }
};

}  // namespace

bool ScriptAnalyzer::isBlank(const KString& line, const KString& separators)
{
    for (char16_t ch : line) {
        if (separators.find(ch) == KString::npos) {
            return false;
        }
    }
    return true;
}

void ScriptAnalyzer::analyze()
{
    const KString name = scriptFile_.getName();
    if (!scriptFile_.exists()) {
        throw kolt::excp::FileNotFoundException(KString(u"ファイルが存在しません。：") + name);
    }
    ClosingReader script{openScript(scriptFile_, name.toLowerCase())};
    while (!script.reader->eof()) {
        std::optional<KString> read = script.reader->readLine();
        if (!read) {
            break;
        }
        const KString line = read->toLowerCase();
        if (isBlank(line, SEPARATORS)) {
            continue;
        }
        preload(line);
    }
}

void ScriptAnalyzer::preload(const KString& line)
{
    kolt::util::StringTokenizer tokens(line, SEPARATORS);
    const KString command = tokens.nextToken();
    bool extraClear = false;
    KString slot;
    try {
        if (command == KString(u"bgm")) {
            loadSound(caches_->music, tokens.nextToken(), true);
        } else if (command == KString(u"se")) {
            loadSound(caches_->soundEffects, tokens.nextToken(), false);
        } else if (command == KString(u"face")) {
            loadPicture(caches_->faces, tokens.nextToken(), u"フェイスファイルが存在しません。：");
        } else if (command == KString(u"charaset")) {
            loadPicture(caches_->charas, tokens.nextToken(), u"立ち絵ファイルが存在しません。：");
        } else if (command == KString(u"back") || command == KString(u"backchange")) {
            readBackgroundAhead(tokens.nextToken());
        } else if (command == KString(u"charachange") || command == KString(u"charachangewitheffect")) {
            slot = tokens.nextToken();
            loadPicture(caches_->charas, tokens.nextToken(), nullptr);
            extraClear = command == KString(u"charachangewitheffect");
        }
    } catch (const kolt::excp::NoSuchElementException&) {
        // A command cut short loads nothing; the interpreter reports it when
        // the statement runs, in the scene's own box.
    }
    queue_->push(line);
    if (extraClear) {
        queue_->push(KString(u"characlear: ") + slot);
    }
}

void ScriptAnalyzer::loadPicture(std::map<KString, std::unique_ptr<Picture>>& cache, const KString& name,
                                 const char16_t* missingText)
{
    if (name == KString(u"null") || cache.count(name) != 0) {
        return;
    }
    if (missingText != nullptr && !kolt::io::FileInfo(name).exists()) {
        throw kolt::excp::FileNotFoundException(KString(missingText) + name);
    }
    cache[name] = factory_->read(name);
}

void ScriptAnalyzer::readBackgroundAhead(const KString& name)
{
    // A background is read when its statement runs, and a picture of the
    // screen's size inflated and decoded then would take most of that frame;
    // decoded now, it is shared by that read. The words the statements take
    // for a colour or none are no files.
    for (const char16_t* word : {u"null", u"black", u"white", u"red"}) {
        if (name == KString(word)) {
            return;
        }
    }
    factory_->readAhead(name);
}

void ScriptAnalyzer::loadSound(std::map<KString, kolt::sound::ISound*>& cache, const KString& name, bool music)
{
    if (name == KString(u"stop") || cache.count(name) != 0) {
        return;
    }
    kolt::sound::ISound* sound = music ? sounds_->getBGM(name) : sounds_->getSE(name);
    if (sound == nullptr) {
        throw kolt::excp::FileNotFoundException(KString(music ? u"BGMファイルが存在しません。：" : u"SEファイルが存在しません。：") +
                                                name);
    }
    cache[name] = sound;
}

}  // namespace kado::adv::anz
