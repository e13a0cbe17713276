// glimmora-artgen OUTPUT_FOLDER [STEP...]
//
// Draws and writes every picture, sheet, font, particle file, timeline and
// sound of the game into OUTPUT_FOLDER. With step names, runs only those
// (e.g. "sheets pictures"); --list prints the steps. The steps are the files
// that register themselves in steps.h: the sprite sheets and the picture files
// here, fonts, sounds, particles and timelines in their own files.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "output.h"
#include "steps.h"

namespace {

int usage() {
    std::cerr << "usage: glimmora-artgen OUTPUT_FOLDER [STEP...] | --list\n";
    return 2;
}

void listSteps() {
    for (const artgen::Step& step : artgen::registeredSteps()) std::cout << step.name << '\n';
}

// The steps named on the command line, or all of them; empty when a name is unknown.
std::vector<artgen::Step> chosenSteps(const std::vector<std::string>& names) {
    std::vector<artgen::Step> all = artgen::registeredSteps();
    if (names.empty()) return all;
    std::vector<artgen::Step> chosen;
    for (const std::string& name : names) {
        bool found = false;
        for (const artgen::Step& step : all)
            if (step.name == name) chosen.push_back(step), found = true;
        if (!found) {
            std::cerr << "glimmora-artgen: no step named " << name << '\n';
            return {};
        }
    }
    return chosen;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") return listSteps(), 0;
    if (args.empty() || args[0].starts_with("-")) return usage();

    const std::vector<artgen::Step> steps = chosenSteps({args.begin() + 1, args.end()});
    if (steps.empty()) return 1;
    const artgen::Output output(args[0]);
    try {
        for (const artgen::Step& step : steps) step.run(output);
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << '\n';
        return 1;
    }
    return 0;
}
