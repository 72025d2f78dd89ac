/*
 * Supplies the fixed message for the error of drawing with a sprite not begun.
 */
#include "classlib/dxt/material/SpriteNotBeginException.h"

namespace kolt::dxt::material {

SpriteNotBeginException::SpriteNotBeginException()
    : excp::Exception(KString(u"SpriteNotBeginException::Spriteが作成、またはBegin()呼び出しがされていません。"))
{
}

}  // namespace kolt::dxt::material
