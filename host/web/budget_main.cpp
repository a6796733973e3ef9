// The web page's speed budget: new level-1 games (generation repeated until an attempt
// succeeds, as a new game does) from a fixed seed, timed. Built for the page's worker
// with the page's own flags (web.cmake) and natively (scripts/test_web.sh), the same
// games both ways:  keza_budget GAMES LEVEL SEED  prints "ms_per_game N".
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "board/board_state.h"
#include "generator/generator.h"

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 200;
    const int level = argc > 2 ? std::atoi(argv[2]) : 1;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 20240611u;
    keza::ResetBoardState();
    keza::srand(seed);
    const auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < games; ++game) {
        while (keza::GeneratePuzzle(level) == 1) {
        }
    }
    const auto end = std::chrono::steady_clock::now();
    const double total = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("ms_per_game %.3f\n", games > 0 ? total / games : 0.0);
    return 0;
}
