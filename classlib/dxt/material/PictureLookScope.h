#pragma once
#include "platform/core/Files.h"

#include <string_view>

namespace kolt::dxt::material {

// A stretch of work (a stage's load) in which a look at a picture file
// stays valid: while one is open on a thread, PictureCache::find on that
// thread looks at each path once and answers later finds of the same path
// from that look, so the layers, rooms and characters that name one file
// take one look at it between them instead of one each. Outside any scope
// every find looks afresh, so a file changed on disk between two reads is
// read anew. Scopes nest; the looks are forgotten when the outermost one
// closes. Within a scope a file found is taken to stay as it was looked at
// (and the working folder with it): one that goes meanwhile is found missing
// only when it is actually read, as a read of a file that went since its
// look always is. A file not found is looked for again at every find.
class PictureLookScope {
public:
    PictureLookScope();
    ~PictureLookScope();
    PictureLookScope(const PictureLookScope&) = delete;
    PictureLookScope& operator=(const PictureLookScope&) = delete;

    // Whether a scope is open on the calling thread.
    static bool isOpen();

    // The look at `path`: the one the open scope took before, else `look`'s,
    // kept for the rest of the scope when it found the file; outside a scope
    // `look`'s, kept by nobody.
    using Look = platform::files::FoundFile (*)(std::u16string_view path);
    static platform::files::FoundFile find(std::u16string_view path, Look look);
};

}  // namespace kolt::dxt::material
