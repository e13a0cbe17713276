#include "steps.h"

#include <algorithm>

namespace artgen {

namespace {

// A function-local list, so registrations from any file's static
// initialisation find it built.
std::vector<Step>& registry() {
    static std::vector<Step> steps;
    return steps;
}

}  // namespace

StepRegistration::StepRegistration(const char* name, StepFunction run) { registry().push_back({name, run}); }

std::vector<Step> registeredSteps() {
    std::vector<Step> steps = registry();
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
    return steps;
}

}  // namespace artgen
