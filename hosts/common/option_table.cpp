/*
 * Keeps a command's options as a list of named readers, from which arguments are read and help is
 * printed. The readers made here write straight into the caller's variables, so those must outlive
 * the calls of `read`. Reading stops at the first fault, and settings from earlier words stay
 * changed. `needs` and `given` answer from what `read` has recorded, so they come after it.
 */
#include "common/option_table.h"

#include <algorithm>
#include <sstream>

namespace host {

OptionTable& OptionTable::text(const char* name, const char* value, std::string& target, const char* help) {
    return custom(
        name, value,
        [&target](const std::string& given) {
            target = given;
            return std::string();
        },
        help);
}

OptionTable& OptionTable::flag(const char* name, bool& target, const char* help) {
    options_.push_back(Option{name, "",
                              [&target](const std::string&) {
                                  target = true;
                                  return std::string();
                              },
                              help});
    return *this;
}

OptionTable& OptionTable::custom(const char* name, const char* value, Reader read, const char* help) {
    options_.push_back(Option{name, value, std::move(read), help});
    return *this;
}

OptionTable& OptionTable::operands(Reader read) {
    operands_ = std::move(read);
    return *this;
}

const OptionTable::Option* OptionTable::find(const std::string& name) const {
    // The first match wins, so a name declared twice uses its first entry. The pointer returned
    // leads into `options_` and holds only until another option is added.
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return o.name == name; });
    return found == options_.end() ? nullptr : &*found;
}

std::string OptionTable::read(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const Option* option = find(word);
        std::string fault;
        // With start 0, `rfind` can match only at the front, so this tests for a leading "--". A
        // word like "-x" therefore goes to the operand reader, if there is one.
        if (!option && operands_ && word.rfind("--", 0) != 0) {
            fault = operands_(word);
        } else if (!option) {
            fault = "unknown option " + word;
        } else if (!option->value.empty() && i + 1 >= args.size()) {
            fault = word + " needs a value";
        } else {
            // The next word is taken as the value whatever it looks like: if `--a` takes a value,
            // `--a --b` gives it "--b".
            fault = option->read(option->value.empty() ? std::string() : args[++i]);
            // The spelling used is what gets recorded, so a switch given under another spelling
            // does not count as given under the first.
            given_.insert(word);
        }
        if (!fault.empty()) return fault;
    }
    return {};
}

std::string OptionTable::needs(std::initializer_list<const char*> names) const {
    const bool all = std::all_of(names.begin(), names.end(), [this](const char* name) { return given(name); });
    if (all) return {};
    std::string list;
    std::size_t at = 0;
    for (const char* name : names) {
        if (at > 0) list += at + 1 == names.size() ? " and " : ", ";
        list += name;
        ++at;
    }
    if (names.size() == 1) return list + " is needed";
    return list + (names.size() == 2 ? " are both needed" : " are all needed");
}

std::string OptionTable::help() const {
    const auto spelled = [](const Option& option) {
        return option.value.empty() ? option.name : option.name + " " + option.value;
    };
    std::size_t width = 0;
    for (const Option& option : options_) {
        if (option.help) width = std::max(width, spelled(option).size());
    }
    // Two spaces of indent, the longest spelling and a gap of three: a longest spelling of 10
    // characters puts the help at column 15, counted from 0.
    const std::string column(width + 5, ' ');
    std::string text;
    for (const Option& option : options_) {
        if (!option.help) continue;
        std::string line = "  " + spelled(option);
        line.resize(column.size(), ' ');
        std::istringstream lines(option.help);
        std::string part;
        // An empty help text yields no line from `getline`, so such an option is left out just
        // like one with a null help.
        for (bool first = true; std::getline(lines, part); first = false) text += (first ? line : column) + part + '\n';
    }
    return text;
}

}  // namespace host
