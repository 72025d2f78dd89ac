/*
 * Checks the exception family in two ways: by the message text its classes build, and by which
 * catch clauses take them. Throws are wrapped in callables so that a table can hold them.
 * messageOf() runs one and reads the text through the Exception base; caughtAs() runs one and
 * reports whether a given type catches it. One further test copies an exception and reads the copy
 * after the source is gone.
 */
#include "classlib/dxt/material/SpriteNotBeginException.h"
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/CanNotConnectException.h"
#include "classlib/excp/EOFException.h"
#include "classlib/excp/EmptyException.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/excp/NullPointerException.h"
#include "classlib/excp/NumberFormatException.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kolt::excp;
using kolt::KString;

namespace {

struct MessageCase {
    const char* name;
    std::function<void()> raise;
    const char16_t* message;
};

// Catches by the root class, so the text is read through Exception whatever was thrown. A callable
// that returns normally yields the placeholder at the end, which matches no row and so fails the
// comparison.
KString messageOf(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const Exception& e) {
        return e.getMessage();
    }
    return u"(nothing raised)";
}

TEST(Exceptions, MessagesAsTheFamilyBuildsThem)
{
    // The two-argument form puts its second argument first: prefix, then text.
    // NumberFormatException joins in the same order, whereas ArrayIndexOutOfBoundsException(text,
    // index) appends the index in decimal, giving at:12.
    const MessageCase cases[] = {
        {"Exception", [] { throw Exception(); }, u"例外が発生しました。"},
        {"Exception(text, prefix)",
         [] { throw Exception(u"切り替えテクスチャが存在しません。", u"ADVBackground::fade()内で例外発生。"); },
         u"ADVBackground::fade()内で例外発生。切り替えテクスチャが存在しません。"},
        {"IOException", [] { throw IOException(); }, u"IOException::ファイル入出力の際に何か失敗しました。"},
        {"FileNotFoundException", [] { throw FileNotFoundException(u"data\\x.dat"); },
         u"FileNotFoundException::ファイルが見つかりませんでした。\n：data\\x.dat"},
        {"EOFException", [] { throw EOFException(); }, u"EOFException::ファイルの終端に来ています。"},
        {"EmptyException", [] { throw EmptyException(); }, u"EmptyException::空のデータ構造にアクセスされました。"},
        {"NoSuchElementException", [] { throw NoSuchElementException(); }, u"NoSuchElementException::値が取得できません。"},
        {"ArrayIndexOutOfBoundsException(-3)", [] { throw ArrayIndexOutOfBoundsException(-3); },
         u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：-3"},
        {"ArrayIndexOutOfBoundsException(text, index)",
         [] { throw ArrayIndexOutOfBoundsException(u"at:", 12); }, u"at:12"},
        {"NumberFormatException", [] { throw NumberFormatException(u"x1", u"prefix："); }, u"prefix：x1"},
        {"SpriteNotBeginException", [] { throw kolt::dxt::material::SpriteNotBeginException(); },
         u"SpriteNotBeginException::Spriteが作成、またはBegin()呼び出しがされていません。"},
        {"CanNotConnectException", [] { throw CanNotConnectException(u"m"); }, u"m"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(messageOf(c.raise), KString(c.message)) << c.name;
    }
}

TEST(Exceptions, ACopyOutlivesItsSource)
{
    std::unique_ptr<Exception> copy;
    {
        IllegalArgumentException original(u"KColor::setColor()###赤成分が0～255の値でありません。");
        // make_unique<Exception> slices the object down to its base part, so the copy keeps the
        // text but not the derived type. The block then ends and destroys the original, so the
        // message must not depend on it.
        copy = std::make_unique<Exception>(original);
    }
    EXPECT_EQ(copy->getMessage(), KString(u"KColor::setColor()###赤成分が0～255の値でありません。"));
}

// The inner handler answers true for Caught or a class derived from it. Another member of the
// family falls to the outer handler and gives false, as does a callable that raises nothing; a
// type outside the family would escape.
template <typename Caught>
bool caughtAs(const std::function<void()>& raise)
{
    try {
        try {
            raise();
        } catch (const Caught&) {
            return true;
        }
    } catch (const Exception&) {
    }
    return false;
}

TEST(Exceptions, FileNotFoundAndEndOfFileAreNotIOExceptions)
{
    // Despite their names these two are missed by a handler for IOException, so a caller has to
    // catch them separately or by Exception.
    EXPECT_FALSE(caughtAs<IOException>([] { throw EOFException(); }));
    EXPECT_FALSE(caughtAs<IOException>([] { throw FileNotFoundException(u"p"); }));
    EXPECT_TRUE(caughtAs<IOException>([] { throw IOException(); }));
    EXPECT_TRUE(caughtAs<ValueFormatException>([] { throw NumberFormatException(u"t", u"p"); }));
}

TEST(Exceptions, TheRootCatchesEveryClass)
{
    const std::function<void()> raisers[] = {
        [] { throw IOException(); },
        [] { throw FileNotFoundException(u"p"); },
        [] { throw EOFException(); },
        [] { throw IllegalArgumentException(u"m"); },
        [] { throw NullPointerException(u"m"); },
        [] { throw ArrayIndexOutOfBoundsException(1); },
        [] { throw EmptyException(); },
        [] { throw NoSuchElementException(); },
        [] { throw ValueFormatException(u"m"); },
        [] { throw NumberFormatException(u"t", u"p"); },
        [] { throw CanNotConnectException(u"m"); },
        [] { throw kolt::dxt::material::SpriteNotBeginException(); },
    };
    for (const auto& raise : raisers) {
        EXPECT_TRUE(caughtAs<Exception>(raise));
    }
}

}  // namespace
