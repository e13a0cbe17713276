#include "lab/lab.h"

namespace lab {

namespace {

void printUsage(std::ostream& err) {
    err << "usage: glimmora-lab <command> [options]\n"
           "  level show --assets DIR --chapter C --level L   print a level as JSON\n";
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
    printUsage(err);
    return args.empty() ? 2 : 2;
}

}  // namespace lab
