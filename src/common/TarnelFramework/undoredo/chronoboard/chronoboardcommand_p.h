#ifndef CHRONOBOARDCOMMAND_P_H
#define CHRONOBOARDCOMMAND_P_H

#include <TarnelFramework/chronoboard/chronoboard.h>

namespace TarnelInternal {

/// The timeline data, the player stopped first: every run of a timeline command starts
/// here, since the player reads that data without a lock.
inline Chronoboard& chronoboardForChange()
{
    Chronoboard& board = Chronoboard::instance();
    board.stopPlayerBeforeChange();
    return board;
}

} // namespace TarnelInternal

#endif // CHRONOBOARDCOMMAND_P_H
