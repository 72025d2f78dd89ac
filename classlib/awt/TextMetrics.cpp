#include "classlib/awt/TextMetrics.h"

#include "classlib/awt/TextMeasurer.h"

namespace kolt::awt {

TextMetrics::TextMetrics(const FontRecord& font) : font_(font), selected_(font_.createFont()) {}

int TextMetrics::getStringWidth(const KString& text)
{
    int width = 0;
    int height = 0;
    if (selected_ == nullptr || !TextMeasurer::installed().extent(*selected_, text, width, height)) {
        return -1;
    }
    return width;
}

int TextMetrics::getCharHeight()
{
    int width = 0;
    int height = 0;
    if (selected_ == nullptr || !TextMeasurer::installed().extent(*selected_, u"＠", width, height)) {
        return -1;
    }
    return height;
}

}  // namespace kolt::awt
