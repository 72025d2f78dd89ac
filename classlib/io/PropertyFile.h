#pragma once
#include "classlib/io/FileInfo.h"
#include "classlib/util/KString.h"

#include <map>
#include <memory>

namespace kolt::io {

// A key/value file: an ordered map of single-word keys to single-word values,
// loaded when opened and written back whole on request. Each entry is the
// text "[key] = value": a text line (CP932, CR LF) when the name ends in
// "txt" or "ini", a string record otherwise. Entries are stored in key order
// (code-unit comparison).
class PropertyFile {
public:
    // Unopened: no entries until open.
    PropertyFile();
    virtual ~PropertyFile();
    PropertyFile(const PropertyFile&) = delete;
    PropertyFile& operator=(const PropertyFile&) = delete;

    // True when an existing file was read; false when there was none (no
    // file is made: the first save creates it). NoSuchElementException for a line with only
    // one word; the record reader's EOFException and IOException pass on. Each of them
    // names the file. Entries read before a failure are kept.
    bool open(const KString& path);
    bool initialize(bool binary, const KString& path);
    bool load();
    // Bound to the file at `path` with no entries and nothing of it read:
    // for a file that a save is to replace whole (one that could not be read).
    void openEmpty(const KString& path);

    // The value under the key, or the empty text.
    KString get(const KString& key) const;
    bool hasKey(const KString& key) const;
    void set(const KString& key, const KString& value);
    // Forgets every entry; the file is untouched until the next save. For
    // starting over after a file that could not be read whole.
    void clear() { entries_.clear(); }

    // Rewrites the file with every entry. FileNotFoundException or
    // IOException from the record writer; the old file is kept on failure.
    void save();
    // As save; the file it replaces is first moved to `keptPath` beside it,
    // replacing an older one there, and nothing moves when the save fails
    // (FileWriter::keepReplacedAs).
    void saveKeepingReplaced(const KString& keptPath);

    bool isBinary() const { return binary_; }
    const FileInfo& getFileInfo() const { return file_; }
    const std::map<KString, KString>& entries() const { return entries_; }

private:
    void readEntries();
    // One "[key] = value" line into the entries (a key already there stays).
    void readEntry(const KString& line);
    static KString storedLine(const KString& key, const KString& value);
    void write(const KString* keptPath);

    bool binary_ = true;
    FileInfo file_;
    std::map<KString, KString> entries_;
};

}  // namespace kolt::io
