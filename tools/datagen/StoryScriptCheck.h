#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// What a story script must be for its scene to tell a story a player can
// read: the generator checks each script before writing it, so that a data
// set never carries a placeholder, a scene of a page or two, a picture or
// sound it does not hold, or a page the talk area cannot show.

// The fewest pages a scene tells.
inline constexpr int STORY_MIN_PAGES = 6;
// The talk area's page, as the sentence display lays it out: three lines of
// 23 cells (one more when the text opens with 「 or （, whose later lines
// start with a space), from 200 pixels right of the talk area's left edge
// to the right edge of the 800 pixels wide screen.
inline constexpr int STORY_LINE_CELLS = 23;
inline constexpr int STORY_PAGE_LINES = 3;
inline constexpr int STORY_TEXT_WIDTH = 800 - 200;

// The problems of one script, each a sentence; none for a good script.
// `inDataSet` tells whether a file, as on disk ('/' between folders, lower
// case as the scripts are read), is in the data set. A script must:
// - end with "end" and use only commands the talk engine knows;
// - tell at least STORY_MIN_PAGES pages, none of them a placeholder or
//   other than Japanese text;
// - show people, more than one face, a change of the backdrop, a
//   transition and music;
// - name only pictures and sounds of the set;
// - keep each page within the talk area: at most three lines, none wrapped
//   by the display, none wider than STORY_TEXT_WIDTH at its text size.
std::vector<std::string> storyScriptProblems(const std::vector<std::u16string>& lines,
                                             const std::function<bool(const std::string&)>& inDataSet);

// The problems of the manifest's script at `path` (its story lines against
// the manifest's files).
std::vector<std::string> storyScriptProblems(std::string_view path);

}  // namespace morva::datagen
