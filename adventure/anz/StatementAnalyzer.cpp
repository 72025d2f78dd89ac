/*
 * Turns one statement of scene script into calls on the scene's components and sounds. Components,
 * caches, picture factory and screen size are handed in first; then analyze() splits the stored
 * statement, lowercases the command word and passes it with the remaining tokens to execute().
 * There the parse helpers turn the arguments into numbers, colours or effects for the component
 * concerned. The stop, seeking and ended flags carry the outcome back, and seeking lasts into
 * later statements, which are skipped until the wanted label turns up.
 */
#include "adventure/anz/StatementAnalyzer.h"

#include "adventure/ShiftLayer.h"
#include "adventure/cmp/ADVBackground.h"
#include "adventure/cmp/ADVCharaDisplay.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "adventure/effect/AlphaShiftEffect.h"
#include "adventure/effect/BlindEffect.h"
#include "adventure/effect/CrossBlindEffect.h"
#include "adventure/effect/CrossStreamEffect.h"
#include "adventure/effect/CurtainEffect.h"
#include "adventure/effect/DirectAlphaBlend.h"
#include "adventure/effect/FadeEffect.h"
#include "adventure/effect/NonEffect.h"
#include "adventure/effect/ShakeDirectEffect.h"
#include "adventure/effect/StreamEffect.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/excp/NullPointerException.h"
#include "classlib/excp/ValueFormatException.h"
#include "classlib/sound/ISound.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/StringTokenizer.h"
#include "platform/core/Thread.h"

#include <optional>

namespace kado::adv::anz {

using kolt::KString;

// The statement's tokens as texts.
class StatementAnalyzer::Tokens {
public:
    Tokens(const KString& text, const KString& separators) : tokenizer_(text, separators) {}
    // NoSuchElementException when none is left.
    KString next() { return KString(tokenizer_.nextToken()); }
    // None when no token is left.
    std::optional<KString> nextIfAny()
    {
        try {
            return next();
        } catch (const kolt::excp::NoSuchElementException&) {
            return std::nullopt;
        }
    }

private:
    kolt::util::StringTokenizer tokenizer_;
};

namespace {

// Floor division, so that a picture wider than its share lands left of it.
int floorDiv(int a, int b)
{
    const int q = a / b;
    // C++ division cuts toward zero, so a remainder with differing signs needs one less: -5 / 2
    // gives -2 with remainder -1, and the result is -3, while 5 / 2 stays 2.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool is(const KString& text, const char16_t* word) { return text == KString(word); }
bool startsWith(const KString& text, const char16_t* prefix) { return text.rfind(prefix, 0) == 0; }
bool contains(const KString& text, const char16_t* part) { return text.find(part) != KString::npos; }

}  // namespace

// Leaves the picture factory, sound manager, caches and screen size in place; the components
// become null, so setComponents must run again before a statement that uses one.
void StatementAnalyzer::reset()
{
    stop_ = false;
    seeking_ = false;
    ended_ = false;
    statement_.clear();
    linkLabel_.clear();
    music_ = nullptr;
    soundEffect_ = nullptr;
    setComponents(nullptr, nullptr, nullptr, nullptr, nullptr);
}

void StatementAnalyzer::setComponents(cmp::ADVBackground* background, cmp::ADVTalkArea* talkArea,
                                      cmp::SentenceDisplay* sentence, ShiftLayer* shiftLayer,
                                      cmp::ADVCharaDisplay* charaDisplay)
{
    background_ = background;
    talkArea_ = talkArea;
    sentence_ = sentence;
    shiftLayer_ = shiftLayer;
    charaDisplay_ = charaDisplay;
}

bool StatementAnalyzer::parseBool(const KString& token)
{
    const KString word = token.toLowerCase();
    if (is(word, u"true")) {
        return true;
    }
    if (is(word, u"false")) {
        return false;
    }
    throw kolt::excp::ValueFormatException(KString(u"bool値変換中に例外が発生しました。：") + word);
}

int StatementAnalyzer::parseInt(const KString& token) { return kolt::stringToInt(token); }

// Left, center and right put the picture's middle at a quarter, half and three quarters of the
// screen width. On a screen 800 wide a picture of 300 gets x = 50, 250 or 450, so its middle falls
// on 200, 400 or 600. Anything else is read as a plain x.
int StatementAnalyzer::parseHorizontalPosition(const KString& token, int width) const
{
    const KString word = token.toLowerCase();
    if (is(word, u"left")) {
        return floorDiv(width_ / 2 - width, 2);
    }
    if (is(word, u"center")) {
        return floorDiv(width_ - width, 2);
    }
    if (is(word, u"right")) {
        return floorDiv(3 * width_ / 2 - width, 2);
    }
    return parseInt(token);
}

// The word "fit" sets the picture's bottom edge on the screen's, and "blank" sinks it 10 pixels
// lower: height 600 and a picture of 400 give y = 200 and 210. Other tokens are read as a plain y.
int StatementAnalyzer::parseVerticalPosition(const KString& token, int height) const
{
    const KString word = token.toLowerCase();
    if (is(word, u"blank")) {
        return height_ - height + 10;
    }
    if (is(word, u"fit")) {
        return height_ - height;
    }
    return parseInt(token);
}

uint32_t StatementAnalyzer::parseColor(const KString& token)
{
    const KString word = token.toLowerCase();
    if (is(word, u"black")) {
        return 0xFF000000u;
    }
    if (is(word, u"white")) {
        return 0xFFFFFFFFu;
    }
    if (is(word, u"red")) {
        return 0xFFDC143Cu;
    }
    throw kolt::excp::ValueFormatException(KString(u"カラー値変換中に例外が発生しました。：") + word);
}

// An unknown word raises nothing and gives the normal size.
int StatementAnalyzer::parseTextSize(const KString& token)
{
    const KString word = token.toLowerCase();
    if (is(word, u"small")) {
        return SIZE_SMALL;
    }
    if (is(word, u"big")) {
        return SIZE_BIG;
    }
    return SIZE_NORMAL;
}

// Takes the effect word and its arguments as one text. For a fade the direction is optional:
// "fade,false,-1" fades out with step -1, while "fade,-1" fades in with the same step.
std::unique_ptr<effect::DirectEffect> StatementAnalyzer::parseDirectEffect(const KString& text)
{
    Tokens tokens(text, SEPARATORS);
    const KString word = tokens.next().toLowerCase();
    if (is(word, u"fade")) {
        bool in = true;
        // The whole text is searched because a token, once read, cannot be put back: without this
        // check a fade lacking its direction would lose its step to parseBool.
        if (contains(text, u"true") || contains(text, u"false")) {
            try {
                in = parseBool(tokens.next());
            } catch (const kolt::excp::ValueFormatException&) {
                in = true;
            }
        }
        const int step = kolt::stringToInt(tokens.next());
        return std::make_unique<effect::DirectAlphaBlend>(in, step);
    }
    if (is(word, u"shake")) {
        const int amplitude = parseInt(tokens.next());
        const int repeats = parseInt(tokens.next());
        return std::make_unique<effect::ShakeDirectEffect>(amplitude, repeats);
    }
    throw kolt::excp::Exception(KString(u"指定のエフェクト名が見つかりません。：") + word);
}

// The name carries the options: a leading v makes it vertical, a trailing r reverses it, a leading
// "cross" picks the crossed class. So "vblindr" is a vertical, reversed BlindEffect and
// "crossstream" a CrossStreamEffect that is not reversed. No base word ends in r, so the suffix
// cannot arise by accident.
std::unique_ptr<effect::ShiftEffect> StatementAnalyzer::parseShiftEffect(const KString& name, bool in, int speed)
{
    const KString word = name.toLowerCase();
    const bool vertical = startsWith(word, u"v");
    const bool reverse = !word.empty() && word.back() == u'r';
    const bool cross = startsWith(word, u"cross");
    if (is(word, u"fade")) {
        return std::make_unique<effect::FadeEffect>(in, speed);
    }
    if (contains(word, u"blind")) {
        if (cross) {
            return std::make_unique<effect::CrossBlindEffect>(in, reverse, speed);
        }
        return std::make_unique<effect::BlindEffect>(in, vertical, reverse, speed);
    }
    if (contains(word, u"stream")) {
        if (cross) {
            return std::make_unique<effect::CrossStreamEffect>(in, reverse, speed);
        }
        return std::make_unique<effect::StreamEffect>(in, vertical, reverse, speed);
    }
    if (contains(word, u"alphashift")) {
        // The speed comes before the reverse flag here, unlike in the blind and stream effects;
        // bool and int convert silently, so a swapped pair would still compile.
        return std::make_unique<effect::AlphaShiftEffect>(in, vertical, speed, reverse);
    }
    if (contains(word, u"curtain")) {
        return std::make_unique<effect::CurtainEffect>(in, vertical, speed);
    }
    if (is(word, u"non")) {
        return std::make_unique<effect::NonEffect>(in);
    }
    throw kolt::excp::Exception(KString(u"指定のエフェクト名が見つかりません。：") + word);
}

// The stop and ended flags describe this statement alone and are cleared before the first token is
// read, so a statement without any token throws but leaves no old values behind. The seeking flag
// is not cleared, as it has to last from "linkto" to the matching "linkfrom".
void StatementAnalyzer::analyze()
{
    Tokens tokens(statement_, SEPARATORS);
    stop_ = false;
    ended_ = false;
    const KString command = tokens.next().toLowerCase();
    if (seeking_) {
        // After "linkto,a" a line such as "bgm,x" is passed over, and "linkfrom,a" ends the
        // search; execution resumes with the statement after it. The label is compared as written,
        // case included, because the command word alone is lowercased.
        if (is(command, u"linkfrom") && tokens.next() == linkLabel_) {
            seeking_ = false;
            linkLabel_.clear();
        }
        return;
    }
    execute(command, tokens);
}

Picture* StatementAnalyzer::requireChara(const KString& name) const
{
    auto found = caches_->charas.find(name);
    if (found == caches_->charas.end() || !found->second) {
        throw kolt::excp::NullPointerException(KString(u"StatementAnalyzer::analyze()###立ち絵が読み込まれていません。：") +
                                               name);
    }
    return found->second.get();
}

kolt::sound::ISound* StatementAnalyzer::requireSound(const std::map<KString, kolt::sound::ISound*>& cache,
                                                     const KString& name) const
{
    auto found = cache.find(name);
    if (found == cache.end() || found->second == nullptr) {
        throw kolt::excp::NullPointerException(KString(u"StatementAnalyzer::analyze()###音が読み込まれていません。：") +
                                               name);
    }
    return found->second;
}

// The word must be passed as it stands in the statement, since a lowercased copy might not be
// found. From "charaeffect,1,shake,5,3" the word "shake" yields "shake,5,3", which
// parseDirectEffect splits anew.
KString StatementAnalyzer::effectText(const KString& effectWord) const
{
    return statement_.substr(statement_.find(effectWord));
}

void StatementAnalyzer::hideTalkArea() { talkArea_->setVisible(false); }

void StatementAnalyzer::playMusic(const KString& name)
{
    if (is(name, u"stop")) {
        if (music_ != nullptr) {
            music_->stop();
        }
        return;
    }
    // The music playing stops first, even when the named one was never
    // loaded and the statement then fails.
    if (music_ != nullptr) {
        music_->stop();
    }
    // If the name is missing, the lookup throws before the assignment and music_ keeps pointing at
    // the piece just stopped.
    music_ = requireSound(caches_->music, name);
    music_->play(true);
}

void StatementAnalyzer::playSoundEffect(const KString& name)
{
    if (is(name, u"stop")) {
        if (soundEffect_ != nullptr) {
            soundEffect_->stop();
        }
        return;
    }
    // Unlike music, an effect already playing is not stopped here; a missing name leaves
    // soundEffect_ as it was.
    soundEffect_ = requireSound(caches_->soundEffects, name);
    soundEffect_->play(false);
}

void StatementAnalyzer::showSentence(Tokens& tokens)
{
    // An area fully shown stays as it is, so successive sentences do not replay the fade; in any
    // other state, a half-finished fade included, it starts over from 0.
    if (talkArea_->getState() != cmp::ADVTalkArea::STATE_SHOWN) {
        talkArea_->setCounter(0);
        talkArea_->setState(cmp::ADVTalkArea::STATE_FADE_IN);
        talkArea_->setVisible(true);
    }
    const KString speaker = tokens.next();
    KString text;
    KString sizeWord;
    KString fadeWord;
    KString instantWord;
    // Text between the first and the last $ is taken raw, so it may hold commas, colons, spaces
    // and further $ signs. In "sentence,A,$Hi, all$,big,true,false" the text is "Hi, all" and the
    // option words come from what follows the last $. Without a $ the text is one ordinary token.
    const size_t first = statement_.find(u'$');
    if (first != KString::npos) {
        const size_t last = statement_.rfind(u'$');
        // With a single $ the two positions are equal and the text is empty; last - first - 1
        // would wrap to a huge length.
        text = statement_.substr(first + 1, last > first ? last - first - 1 : 0);
        Tokens after(statement_.substr(last + 1), SEPARATORS);
        sizeWord = after.next();
        fadeWord = after.next();
        instantWord = after.next();
    } else {
        text = tokens.next();
        sizeWord = tokens.next();
        fadeWord = tokens.next();
        instantWord = tokens.next();
    }
    bool typingFade = false;
    bool instant = false;
    try {
        typingFade = kolt::stringToBool(fadeWord);
        instant = kolt::stringToBool(instantWord);
    } catch (const kolt::excp::Exception& failure) {
        // Both flags are reset because the first may already be true when the second conversion
        // fails. The sentence is still shown, after the message.
        typingFade = false;
        instant = false;
        kolt::util::KMessageBox::getInstance()->showError(u"AdventureScene::analyzeStatement()", failure.getMessage());
    }
    sentence_->setSentence(parseTextSize(sizeWord), speaker, text, typingFade, instant);
}

// Tokens are consumed as they are read, so the order of the next() calls is the order of the
// arguments in the script. Where a command needs several, the earlier ones are stored in locals
// first, since C++ does not fix the order in which call arguments are evaluated.
void StatementAnalyzer::execute(const KString& command, Tokens& tokens)
{
    if (is(command, u"bgm")) {
        playMusic(tokens.next());
    } else if (is(command, u"se")) {
        playSoundEffect(tokens.next());
    } else if (is(command, u"face")) {
        const KString name = tokens.next();
        // An unknown name clears the face instead of raising an exception, unlike an unknown
        // character picture.
        auto found = caches_->faces.find(name);
        talkArea_->setFace(found != caches_->faces.end() ? found->second.get() : nullptr);
    } else if (is(command, u"sentence")) {
        showSentence(tokens);
        stop_ = true;
    } else if (is(command, u"sentenceclear")) {
        sentence_->clear();
    } else if (is(command, u"charaset")) {
        Picture* picture = requireChara(tokens.next());
        const int x = parseHorizontalPosition(tokens.next(), picture->getCellWidth());
        const int y = parseVerticalPosition(tokens.next(), picture->getCellHeight());
        const bool visible = parseBool(tokens.next());
        const std::optional<KString> slot = tokens.nextIfAny();
        // Script slot 3 becomes index 2, and the new picture is inserted there if the display
        // already has more than two, pushing later ones toward the front; no slot gives -1, which
        // appends it in front of all.
        charaDisplay_->set(picture, x, y, visible, slot ? slotIndex(parseInt(*slot)) : -1);
    } else if (is(command, u"charachange")) {
        const int slot = slotIndex(parseInt(tokens.next()));
        charaDisplay_->change(slot, requireChara(tokens.next()));
    } else if (is(command, u"charaeffect")) {
        const int slot = slotIndex(parseInt(tokens.next()));
        charaDisplay_->setEffect(slot, parseDirectEffect(effectText(tokens.next())));
    } else if (is(command, u"charachangewitheffect")) {
        const int slot = slotIndex(parseInt(tokens.next()));
        Picture* picture = requireChara(tokens.next());
        const KString word = tokens.next();
        // One word is expanded into two effect texts, "fade" giving "fade,false,-1" and
        // "fade,true,-1". Both are parsed before the display is touched, so an unknown word
        // changes nothing.
        auto out = parseDirectEffect(word + KString(u",false,-1"));
        auto in = parseDirectEffect(word + KString(u",true,-1"));
        charaDisplay_->changeWithEffect(picture, slot, std::move(out), std::move(in));
        stop_ = true;
    } else if (is(command, u"characlear")) {
        charaDisplay_->clear(slotIndex(parseInt(tokens.next())));
    } else if (is(command, u"characlearall")) {
        charaDisplay_->clear(-1);
    } else if (is(command, u"charavisible")) {
        const int slot = slotIndex(parseInt(tokens.next()));
        charaDisplay_->setVisible(slot, parseBool(tokens.next()));
    } else if (is(command, u"charavisibleall")) {
        charaDisplay_->setVisible(-1, parseBool(tokens.next()));
    } else if (contains(command, u"charamove")) {
        // Moves queue up while the run goes on, and "charamoveend" queues the last one and stops
        // it. From an empty queue, two "charamove,1,5,0" and one "charamoveend,1,5,0" shift the
        // picture by 5 on three successive updates, 15 in all.
        const int slot = slotIndex(parseInt(tokens.next()));
        const int dx = parseInt(tokens.next());
        const int dy = parseInt(tokens.next());
        charaDisplay_->move(slot, dx, dy);
        hideTalkArea();
        stop_ = is(command, u"charamoveend");
    } else if (is(command, u"shifteffect")) {
        const KString name = tokens.next();
        const uint32_t color = parseColor(tokens.next());
        const bool in = parseBool(tokens.next());
        const int speed = parseInt(tokens.next());
        std::unique_ptr<effect::ShiftEffect> shift = parseShiftEffect(name, in, speed);
        // The colour goes first: once the effect has been moved into the layer, this pointer is
        // null.
        shift->setColor(kolt::KColor(color));
        shiftLayer_->setEffect(std::move(shift));
        shiftLayer_->setIgnoreKeys(true);
        hideTalkArea();
        stop_ = true;
    } else if (is(command, u"back")) {
        const KString what = tokens.next();
        if (is(what, u"null")) {
            background_->clear();
        } else if (is(what, u"black") || is(what, u"white") || is(what, u"red")) {
            background_->setColor(*factory_, parseColor(what));
        } else {
            background_->setPicture(*factory_, what);
        }
    } else if (is(command, u"backchange")) {
        const KString what = tokens.next();
        if (is(what, u"null")) {
            background_->dropChange();
        } else if (is(what, u"black") || is(what, u"white") || is(what, u"red")) {
            background_->setChangeColor(*factory_, parseColor(what));
        } else {
            background_->setChangePicture(*factory_, what);
        }
        // Has to come after the change is set, because fade() takes its texture from the change
        // and refuses to run without one.
        background_->fade(parseDirectEffect(effectText(tokens.next())));
        stop_ = true;
    } else if (is(command, u"backeffect")) {
        const KString name = tokens.next().toLowerCase();
        std::unique_ptr<effect::DirectEffect> shake;
        if (is(name, u"shake")) {
            const int amplitude = parseInt(tokens.next());
            const int repeats = parseInt(tokens.next());
            shake = std::make_unique<effect::ShakeDirectEffect>(amplitude, repeats);
        }
        background_->setEffect(std::move(shake));
        stop_ = true;
    } else if (is(command, u"talkareaeffect")) {
        const bool in = parseBool(tokens.next());
        talkArea_->setCounter(0);
        talkArea_->setVisible(true);
        talkArea_->setState(in ? cmp::ADVTalkArea::STATE_FADE_IN : cmp::ADVTalkArea::STATE_FADE_OUT);
        stop_ = true;
    } else if (is(command, u"talkareavisible")) {
        talkArea_->setVisible(parseBool(tokens.next()));
    } else if (is(command, u"linkto")) {
        linkLabel_ = tokens.next();
        seeking_ = true;
    } else if (is(command, u"wait")) {
        // Sleeps on the calling thread, so analyze() returns after the wait, with the stop flag
        // still false.
        platform::sleepMs(waitMs(parseInt(tokens.next())));
    } else if (is(command, u"break")) {
        stop_ = true;
    } else if (is(command, u"end")) {
        ended_ = true;
        stop_ = true;
    }
    // Any other word (a remark, say) does nothing.
}

}  // namespace kado::adv::anz
