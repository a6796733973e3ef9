// Host entry point. The game itself arrives later; until then the program says so.
#include <cstdio>

int main() {
    std::fprintf(stderr, "keza: there is no game yet; only the device and its tests are built.\n");
    return 1;
}
