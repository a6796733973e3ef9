// Starting play: NewGame generates a puzzle until an attempt succeeds; ResetPlay
// turns a solved or played board into the start of play. Grids are [x][y], 1..9.
#include "generator/lifecycle.h"

#include "board/board_state.h"
#include "board/front_end.h"
#include "generator/generator.h"
#include "solver/results.h"

namespace keza {

void NewGame(int level) {
    board.currentFilePath[0] = 0;  // a later plain save asks for a name
    while (GeneratePuzzle(level) == kUnsolved) {
    }
    ResetPlay(kStartSolvedPuzzle);
    frontEnd->redrawBoard();
}

void ResetPlay(PlayRestart restart) {
    if (restart == kStartSolvedPuzzle) {
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) board.answer[x][y] = board.cells[x][y];
        }
    }
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.givens[x][y] == 0) board.cells[x][y] = 0;
            for (int d = 1; d <= 9; ++d) {
                board.notes[x][y][d] = 0;
                board.candidates[x][y][d] = 0;
            }
        }
    }
    board.elapsedSeconds = 0;
    board.timerRunning = 1;
}

}  // namespace keza
