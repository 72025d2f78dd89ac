/*
 * Turns each kind of message into a request that show() fills in and hands to the platform's box
 * service. The public methods differ in box kind and caption, and confirm() alone translates the
 * answer.
 */
#include "classlib/util/KMessageBox.h"

#include "platform/core/BoxService.h"
#include "platform/core/Platform.h"

namespace kolt::util {

namespace {

int show(platform::BoxKind kind, const KString& caption, const KString& text, bool hasOwner)
{
    platform::BoxRequest request;
    request.kind = kind;
    request.caption = caption;
    request.text = text;
    // The request says only whether an owner is set; the window pointer itself stays here.
    request.hasOwner = hasOwner;
    return platform::current().boxes().show(request);
}

}  // namespace

int KMessageBox::showError(const KString& caption, const KString& text)
{
    return show(platform::BoxKind::Error, caption, text, owner_ != nullptr);
}

int KMessageBox::showError(const KString& text)
{
    return showError(KString(u"エラー"), text);
}

int KMessageBox::showWarning(const KString& caption, const KString& text)
{
    return show(platform::BoxKind::Warning, caption, text, owner_ != nullptr);
}

int KMessageBox::showInformation(const KString& text)
{
    return show(platform::BoxKind::Information, KString(u"表示"), text, owner_ != nullptr);
}

int KMessageBox::confirm(const KString& caption, const KString& text)
{
    int answer = show(platform::BoxKind::Question, caption, text, owner_ != nullptr);
    // The service's answer code is mapped to this class's constants, so callers need not know
    // kBoxYes.
    return answer == platform::kBoxYes ? kYes : kNo;
}

}  // namespace kolt::util
