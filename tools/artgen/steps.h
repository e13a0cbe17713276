#pragma once

#include <string>
#include <vector>

namespace artgen {

class Output;

// The generator is a list of steps, each writing its own files into the
// asset folder. A step file registers itself at start-up with a file-scope
//     const artgen::StepRegistration kRegistration("fonts", makeFonts);
// so adding a step is adding a file. Steps run in name order and must not
// depend on one another's files.
using StepFunction = void (*)(const Output&);

struct Step {
    std::string name;
    StepFunction run = nullptr;
};

class StepRegistration {
public:
    StepRegistration(const char* name, StepFunction run);
};

// Every registered step, sorted by name.
std::vector<Step> registeredSteps();

}  // namespace artgen
