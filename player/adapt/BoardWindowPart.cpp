/*
 * Opens the sign-board window, ignoring a null board, and turns the scene's two paging states into
 * one page request.
 */
#include "player/adapt/BoardWindowPart.h"

#include "action/stage/data/BoardData.h"

namespace morva::player::adapt {

void BoardWindowPart::open(action::stage::data::BoardData* board)
{
    if (board != nullptr) {
        window_.open(*board);
    }
}

void BoardWindowPart::setState(int32_t state)
{
    if (state == BOARD_NEXT_PAGE || state == BOARD_CLOSING) {
        window_.requestPage();
    }
}

}  // namespace morva::player::adapt
