#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// Writes an adventure script the way a scene is directed: who comes on and
// goes, who says what with which face, the backdrop, the music and the
// transitions, in the commands the talk engine reads. It keeps the slots of
// the people on stage by their role, so that a script names people, not
// slot numbers, and it writes a face only when the face changes. Pictures
// and sounds are named as the scripts name them ('\' between folders, lower
// case); the script ends with "end".
class ScriptWriter {
public:
    enum class Size { Small, Normal, Big };

    // The title opens the script as a remark.
    explicit ScriptWriter(std::u16string_view title);

    // Music that loops until the next, or none; a sound played once.
    ScriptWriter& music(std::u16string_view file);
    ScriptWriter& musicStops();
    ScriptWriter& sound(std::u16string_view file);

    // The backdrop at once, or faded in over the old one (a picture or one
    // of the colour words black, white, red).
    ScriptWriter& backdrop(std::u16string_view picture);
    ScriptWriter& backdropFades(std::u16string_view picture, int step);
    ScriptWriter& backdropShakes(int amplitude, int rounds);

    // A transition over the whole screen: `cover` ends with the screen in
    // the colour, `uncover` takes it away again.
    ScriptWriter& cover(std::u16string_view effect, std::u16string_view colour, int speed);
    ScriptWriter& uncover(std::u16string_view effect, std::u16string_view colour, int speed);

    // People on stage, each known by its role: they fade in at a place
    // (left, center, right or an x) standing on the bottom edge, and fade
    // out again.
    ScriptWriter& enters(std::u16string_view role, std::u16string_view picture, std::u16string_view place);
    ScriptWriter& leaves(std::u16string_view role);
    ScriptWriter& everyoneLeaves();
    // The role's picture changes at once, or fades from the old to the new.
    ScriptWriter& becomes(std::u16string_view role, std::u16string_view picture);
    ScriptWriter& fadesInto(std::u16string_view role, std::u16string_view picture);
    ScriptWriter& shakes(std::u16string_view role, int amplitude, int rounds);
    // Moves `steps` times by (dx, 0), one step a frame, and waits for it.
    ScriptWriter& walks(std::u16string_view role, int dx, int steps);
    ScriptWriter& hidden(std::u16string_view role, bool hidden);
    ScriptWriter& everyoneHidden(bool hidden);

    // One page of talk: the speaker's lines in 「」 with the speaker's face,
    // or the narrator's lines with no face. Lines break where given.
    ScriptWriter& says(std::u16string_view speaker, std::u16string_view face,
                       std::initializer_list<std::u16string_view> lines, Size size = Size::Normal);
    ScriptWriter& narrates(std::initializer_list<std::u16string_view> lines, Size size = Size::Normal);
    ScriptWriter& clearsPage();
    ScriptWriter& talkFades(bool in);
    ScriptWriter& talkShown(bool shown);

    // Waits until everything on the screen is still, or for a while.
    ScriptWriter& settles();
    ScriptWriter& waits(int milliseconds);
    // A jump over the lines up to the mark.
    ScriptWriter& jumpsTo(std::u16string_view mark);
    ScriptWriter& mark(std::u16string_view mark);
    ScriptWriter& remark(std::u16string_view text);

    // The lines with "end" after them.
    std::vector<std::u16string> end();

private:
    ScriptWriter& line(std::u16string text);
    // The script's number of the role's slot (1 for the first).
    std::u16string slotOf(std::u16string_view role) const;
    ScriptWriter& face(std::u16string_view picture);
    ScriptWriter& sentence(std::u16string_view speaker, std::u16string text, Size size, bool typingFade);

    std::vector<std::u16string> lines_;
    std::vector<std::u16string> roles_;
    std::u16string face_;
};

}  // namespace morva::datagen
