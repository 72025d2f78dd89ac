#include "classlib/awt/TextMetrics.h"

#include "platform/core/Platform.h"
#include "platform/gfx/FontService.h"

namespace kolt::awt {

TextMetrics::TextMetrics(const FontRecord& font) : font_(font)
{
    const FontHandle* made = font_.createFont();
    try {
        selected_ = platform::current().fonts().open(made->request);
    } catch (const platform::gfx::FontUnavailable&) {
        // Measuring then fails, as the results say.
    }
}

TextMetrics::~TextMetrics() = default;

int TextMetrics::getStringWidth(const KString& text)
{
    if (!selected_) {
        return -1;
    }
    int width = 0;
    for (char16_t ch : text) {
        width += selected_->advance(ch);
    }
    return width;
}

int TextMetrics::getCharHeight()
{
    // The extent of a full-width character is as high as the font's cell.
    return selected_ ? selected_->metrics().height : -1;
}

}  // namespace kolt::awt
