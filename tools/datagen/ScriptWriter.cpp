/*
 * Turns calls made in scene order into text commands, one string a line, gathered in lines_ until
 * end() hands them over. All text goes in through line(), which returns the object so that calls
 * chain. Two pieces of state make the order of calls matter. roles_ mirrors who is on stage, so
 * enters() must come before any method that asks slotOf() for that role's number. face_ remembers
 * the last face written, so says() and narrates() add a face line only on a change.
 */
#include "tools/datagen/ScriptWriter.h"

#include "tools/datagen/GeneratorError.h"

#include <algorithm>

namespace morva::datagen {

namespace {

// How fast the people fade in and out.
constexpr int CHARA_FADE_STEP = 20;

std::u16string number(int value)
{
    // to_string gives only digits and perhaps a minus sign, all ASCII, so widening char by char is
    // correct UTF-16: -20 becomes u"-20".
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Makes a string of the view, which + can then join to the literals around it.
std::u16string owned(std::u16string_view text) { return std::u16string(text); }

std::u16string sizeWord(ScriptWriter::Size size)
{
    switch (size) {
    case ScriptWriter::Size::Small: return u"small";
    case ScriptWriter::Size::Big: return u"big";
    // Normal leaves the switch for the return below. With no default case, a compiler can warn
    // when a new Size is not handled here.
    case ScriptWriter::Size::Normal: break;
    }
    return u"normal";
}

// The page's lines as the sentence display breaks them ("+").
std::u16string joined(std::initializer_list<std::u16string_view> lines)
{
    std::u16string text;
    for (std::u16string_view line : lines) {
        // The + goes in front of a line once there is text before it: {a, b, c} gives a+b+c.
        text += (text.empty() ? u"" : u"+") + owned(line);
    }
    return text;
}

}  // namespace

ScriptWriter::ScriptWriter(std::u16string_view title) { remark(title); }

ScriptWriter& ScriptWriter::line(std::u16string text)
{
    lines_.push_back(std::move(text));
    return *this;
}

std::u16string ScriptWriter::slotOf(std::u16string_view role) const
{
    // The number is the place in roles_ counted from 1, looked up anew at each call. With A, B and
    // C on stage C is 3; once A has left, C is 2. A number must therefore not be kept across a
    // departure.
    const auto found = std::find(roles_.begin(), roles_.end(), role);
    if (found == roles_.end()) {
        throw GeneratorError("a script names someone who is not on stage");
    }
    return number(static_cast<int>(found - roles_.begin()) + 1);
}

ScriptWriter& ScriptWriter::music(std::u16string_view file) { return line(u"bgm: " + owned(file)); }
ScriptWriter& ScriptWriter::musicStops() { return line(u"bgm: stop"); }
ScriptWriter& ScriptWriter::sound(std::u16string_view file) { return line(u"se: " + owned(file)); }

ScriptWriter& ScriptWriter::backdrop(std::u16string_view picture) { return line(u"back: " + owned(picture)); }

ScriptWriter& ScriptWriter::backdropFades(std::u16string_view picture, int step)
{
    return line(u"backchange: " + owned(picture) + u", fade, " + number(step));
}

ScriptWriter& ScriptWriter::backdropShakes(int amplitude, int rounds)
{
    return line(u"backeffect: shake, " + number(amplitude) + u", " + number(rounds));
}

ScriptWriter& ScriptWriter::cover(std::u16string_view effect, std::u16string_view colour, int speed)
{
    // The false here and the true in uncover() are all that tells the two commands apart.
    return line(u"shifteffect: " + owned(effect) + u", " + owned(colour) + u", false, " + number(speed));
}

ScriptWriter& ScriptWriter::uncover(std::u16string_view effect, std::u16string_view colour, int speed)
{
    return line(u"shifteffect: " + owned(effect) + u", " + owned(colour) + u", true, " + number(speed));
}

// A picture faded out keeps its alpha in the scene's cache, so every
// entrance fades in, whatever the picture showed before.
ScriptWriter& ScriptWriter::enters(std::u16string_view role, std::u16string_view picture, std::u16string_view place)
{
    if (std::find(roles_.begin(), roles_.end(), role) != roles_.end()) {
        throw GeneratorError("a script brings on someone who is already on stage");
    }
    // The role joins the list before slotOf() looks it up below, which would otherwise throw. A
    // newcomer is always last: with two people on stage it gets slot 3.
    roles_.emplace_back(role);
    line(u"charaset: " + owned(picture) + u", " + owned(place) + u", fit, false");
    return line(u"charaeffect: " + slotOf(role) + u", fade, true, " + number(CHARA_FADE_STEP));
}

ScriptWriter& ScriptWriter::leaves(std::u16string_view role)
{
    // Taken while the role is still listed, so that the fade and the clear name the same slot.
    const std::u16string slot = slotOf(role);
    line(u"charaeffect: " + slot + u", fade, false, " + number(CHARA_FADE_STEP));
    // The fade has to finish before the slot is cleared, or the picture would vanish partway
    // through it.
    settles();
    line(u"characlear: " + slot);
    // Everyone who came on later moves down one number, which relies on characlear closing the gap
    // in the same way.
    roles_.erase(std::find(roles_.begin(), roles_.end(), role));
    return *this;
}

ScriptWriter& ScriptWriter::everyoneLeaves()
{
    // There is no fade or wait, unlike leaves(). With the list empty, the next to enter gets slot
    // 1 and any role may come on again.
    roles_.clear();
    return line(u"characlearall");
}

ScriptWriter& ScriptWriter::becomes(std::u16string_view role, std::u16string_view picture)
{
    return line(u"charachange: " + slotOf(role) + u", " + owned(picture));
}

// The new picture fades in after the old one and the old one's slot is
// cleared behind it, so the role keeps its slot.
ScriptWriter& ScriptWriter::fadesInto(std::u16string_view role, std::u16string_view picture)
{
    return line(u"charachangewitheffect: " + slotOf(role) + u", " + owned(picture) + u", fade");
}

ScriptWriter& ScriptWriter::shakes(std::u16string_view role, int amplitude, int rounds)
{
    return line(u"charaeffect: " + slotOf(role) + u", shake, " + number(amplitude) + u", " + number(rounds));
}

ScriptWriter& ScriptWriter::walks(std::u16string_view role, int dx, int steps)
{
    const std::u16string move = slotOf(role) + u", " + number(dx) + u", 0";
    // The last step is the charamoveend below, so the loop writes one fewer: 3 steps give two
    // charamove lines and one charamoveend. With 1 step or less only the charamoveend is written.
    for (int i = 1; i < steps; ++i) {
        line(u"charamove: " + move);
    }
    return line(u"charamoveend: " + move);
}

ScriptWriter& ScriptWriter::hidden(std::u16string_view role, bool hidden)
{
    // The command states visibility, so the flag is turned round: hidden gives false.
    return line(u"charavisible: " + slotOf(role) + (hidden ? u", false" : u", true"));
}

ScriptWriter& ScriptWriter::everyoneHidden(bool hidden)
{
    return line(hidden ? u"charavisibleall: false" : u"charavisibleall: true");
}

ScriptWriter& ScriptWriter::face(std::u16string_view picture)
{
    // face_ starts empty, so the first named face is written. narrates() sets it to null, so a
    // speaker who talks on after the narrator gets the face line again.
    if (picture != face_) {
        face_ = picture;
        line(u"face: " + face_);
    }
    return *this;
}

ScriptWriter& ScriptWriter::sentence(std::u16string_view speaker, std::u16string text, Size size, bool typingFade)
{
    // The field after the size is typingFade, true from says() and false from narrates(); the last
    // one is false for both.
    return line(u"sentence: " + owned(speaker) + u", $" + text + u"$, " + sizeWord(size) +
                (typingFade ? u", true, false" : u", false, false"));
}

ScriptWriter& ScriptWriter::says(std::u16string_view speaker, std::u16string_view face,
                                 std::initializer_list<std::u16string_view> lines, Size size)
{
    // The parameter hides the method of the same name, hence this->.
    this->face(face);
    return sentence(speaker, u"「" + joined(lines) + u"」", size, true);
}

ScriptWriter& ScriptWriter::narrates(std::initializer_list<std::u16string_view> lines, Size size)
{
    face(u"null");
    return sentence(u"null", joined(lines), size, false);
}

ScriptWriter& ScriptWriter::clearsPage() { return line(u"sentenceclear"); }

ScriptWriter& ScriptWriter::talkFades(bool in) { return line(in ? u"talkareaeffect: true" : u"talkareaeffect: false"); }

ScriptWriter& ScriptWriter::talkShown(bool shown)
{
    return line(shown ? u"talkareavisible: true" : u"talkareavisible: false");
}

ScriptWriter& ScriptWriter::settles() { return line(u"break"); }
ScriptWriter& ScriptWriter::waits(int milliseconds) { return line(u"wait: " + number(milliseconds)); }
ScriptWriter& ScriptWriter::jumpsTo(std::u16string_view mark) { return line(u"linkto: " + owned(mark)); }
ScriptWriter& ScriptWriter::mark(std::u16string_view mark) { return line(u"linkfrom: " + owned(mark)); }
ScriptWriter& ScriptWriter::remark(std::u16string_view text) { return line(u"remark: " + owned(text)); }

std::vector<std::u16string> ScriptWriter::end()
{
    // Each call adds another end line, so call it once, after everything else. The caller gets a
    // copy of the lines.
    line(u"end");
    return lines_;
}

}  // namespace morva::datagen
