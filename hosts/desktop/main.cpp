/*
 * Parses the options and runs the game, with exit status 2 for bad options, 0 for help or a normal
 * end, and 1 when the game cannot start.
 */
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_game.h"
#include "desktop/desktop_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = desktop::parseOptions(args, error);
    if (!options) {
        std::cerr << "glimmora: " << error << " (glimmora --help lists the options)\n";
        return 2;
    }
    if (options->help) {
        std::cout << desktop::usage();
        return 0;
    }
    return desktop::DesktopGame(*options, desktop::firstSceneFor(*options)).run();
}
