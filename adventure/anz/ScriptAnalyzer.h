#pragma once
#include "adventure/SceneCaches.h"
#include "adventure/anz/Analyzer.h"
#include "classlib/io/FileInfo.h"
#include "classlib/util/Queue.h"

namespace kolt::sound {
class SoundManager;
}

namespace kado::adv::anz {

// Reads a whole script once before it plays: every line lower-cased, every
// picture and sound it names loaded into the scene's caches (the
// backgrounds, which their statements read, decoded ahead), every line but
// the empty ones queued for the interpreter.
class ScriptAnalyzer : public Analyzer {
public:
    // Tokens of the preload pass; parentheses split too.
    static constexpr const char16_t* SEPARATORS = u": ,()";

    ScriptAnalyzer() = default;

    void setPictureFactory(PictureFactory* factory) { factory_ = factory; }
    void setSoundManager(kolt::sound::SoundManager* sounds) { sounds_ = sounds; }
    void setCaches(SceneCaches* caches) { caches_ = caches; }
    void setScriptFile(const kolt::io::FileInfo& file) { scriptFile_ = file; }
    void setQueue(kolt::util::Queue<kolt::KString>* queue) { queue_ = queue; }

    // FileNotFoundException for a missing script or resource (or a script
    // that cannot be opened), IOException for a script that is neither "txt"
    // nor "dat"; a damaged script raises the reader's failure, which names it.
    void analyze() override;

    // A line with no token at all (empty, or separators only).
    static bool isBlank(const kolt::KString& line, const kolt::KString& separators);

private:
    void preload(const kolt::KString& line);
    void loadPicture(std::map<kolt::KString, std::unique_ptr<Picture>>& cache, const kolt::KString& name,
                     const char16_t* missingText);
    void readBackgroundAhead(const kolt::KString& name);
    void loadSound(std::map<kolt::KString, kolt::sound::ISound*>& cache, const kolt::KString& name, bool music);

    PictureFactory* factory_ = nullptr;
    kolt::sound::SoundManager* sounds_ = nullptr;
    SceneCaches* caches_ = nullptr;
    kolt::io::FileInfo scriptFile_{static_cast<const char16_t*>(nullptr)};
    kolt::util::Queue<kolt::KString>* queue_ = nullptr;
};

}  // namespace kado::adv::anz
