/*
 * Passes the arguments after the program name to lab::run and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "lab/lab.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lab::run(args, std::cout, std::cerr);
}
