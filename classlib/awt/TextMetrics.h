#pragma once
#include "classlib/awt/FontRecord.h"
#include "classlib/util/KString.h"

#include <memory>

namespace platform::gfx {
class Font;
}

namespace kolt::awt {

// Measures text in one font for the length of one measuring task.
class TextMetrics {
public:
    explicit TextMetrics(const FontRecord& font);
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // Width in pixels of the whole text, -1 when it cannot be measured.
    int getStringWidth(const KString& text);
    // Height in pixels of a full-width character, -1 when it cannot be measured.
    int getCharHeight();

private:
    FontRecord font_;
    std::unique_ptr<platform::gfx::Font> selected_;
};

}  // namespace kolt::awt
