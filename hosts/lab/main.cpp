#include <iostream>
#include <string>
#include <vector>
#include <cstdlib>
#include <cstdio>

#include "lab/lab.h"
#include "board/board_invariant.h"
#include "board/cube.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "play/flag.h"
#include "engine/core/director.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::getenv("TMP_BOARD_WATCH")) BoardInvariant::watch(nullptr);  // TEMP
    if (const char* d = std::getenv("TMP_DEBUG")) {
        int r = 0, c0 = 0, c1 = 0, f0 = 0; std::sscanf(d, "%d,%d,%d,%d", &r, &c0, &c1, &f0);
        engine::Director::instance().addFrameEndHook([=](std::uint64_t f) {
            if ((int)f < f0) return;
            std::fprintf(stderr, "F%llu st%d touch%d crush%d fall%d:", (unsigned long long)f, GameScene::STATE_OF_GAME, Flag::FLAG_TOUCH_SWAP_EN, Flag::Flag_En_Check_Crush, Flag::Flag_En_Check_Fall);
            for (int c = c0; c <= c1; ++c) {
                Cube* cube = GameScene::array_cube[r][c];
                Candy* k = GameScene::array_candy[r][c];
                std::fprintf(stderr, " [%d:%p hw%d e%d", c, (void*)k, cube ? cube->hasWhat : -1, cube ? cube->isEmpty : -1);
                if (k) std::fprintf(stderr, " y%.0f m%d", k->getPositionY(), k->moveState);
                std::fprintf(stderr, "]");
            }
            for (Candy* k : GameScene::list_Candy) if ((int)((k->getPositionX() - GameScene::P_Zero.x) / Flag::Len) == r && k->getPositionY() < 460 && k->getPositionY() > 300) std::fprintf(stderr, " {%p y%.0f m%d}", (void*)k, k->getPositionY(), k->moveState);
            std::fprintf(stderr, "\n");
        });
    }
    return lab::run(args, std::cout, std::cerr);
}
