#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "common/command_line.h"

namespace host {

// The options one command takes, each declared once: its spelling, the word
// its value is shown as, its help, and how its value lands in the command's
// settings. The command line is read from the table and `--help` is printed
// from it, so the two cannot drift apart.
class OptionTable {
public:
    // Reads one value into the command's settings: "" when it suits, else the fault.
    using Reader = std::function<std::string(const std::string& value)>;

    // NAME VALUE, kept as given.
    OptionTable& text(const char* name, const char* value, std::string& target, const char* help);
    // NAME N, a whole number from `low` to `high`.
    template <class Number>
    OptionTable& number(const char* name, const char* value, Number& target, const Number low, const Number high,
                        const char* help) {
        return custom(
            name, value,
            [name, &target, low, high](const std::string& given) {
                return wholeNumberFault(name, given, low, high, target);
            },
            help);
    }
    // NAME, a switch without a value. A null `help` keeps it out of the help
    // (another spelling of a listed switch).
    OptionTable& flag(const char* name, bool& target, const char* help);
    // NAME VALUE read by `read`; it may be given more than once.
    OptionTable& custom(const char* name, const char* value, Reader read, const char* help);
    // The words that are not options ("--" does not start them), each read by
    // `read`; a table without it calls them unknown options.
    OptionTable& operands(Reader read);

    // Reads a command line, options in any order; "" when it is fine, else the first fault.
    std::string read(const std::vector<std::string>& args);
    // The option was on the command line read.
    bool given(const std::string& name) const { return given_.count(name) != 0; }
    // "" when every one of `names` was given, else the fault naming them:
    // "--x is needed", "--x and --y are both needed", "--x, --y and --z are all needed".
    std::string needs(std::initializer_list<const char*> names) const;
    // A line for each option, "  NAME VALUE  help", the help in one column;
    // a help's own line breaks carry on in that column.
    std::string help() const;

private:
    struct Option {
        std::string name;
        std::string value;  // "" for a switch
        Reader read;
        const char* help;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> options_;
    Reader operands_;
    std::set<std::string> given_;
};

}  // namespace host
