// The one option reader of the lab's commands and the window, and the one
// whole-number parser under it.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/option_table.h"

namespace {

// Where the table under test puts what it reads. The defaults 3 and 9 are not zero, so an option
// that was not given can be told from one that was cleared.
struct Settings {
    std::string file;
    int count = 3;
    unsigned seed = 9;
    bool quiet = false;
    std::vector<std::string> names;
    std::vector<std::string> operands;
};

// The table writes straight into the settings it is given, so they must outlive it.
host::OptionTable tableFor(Settings& settings) {
    host::OptionTable table;
    // --quiet and -q set the same flag, and the null help text keeps -q out of the help. The upper
    // limit of --seed is the largest unsigned, which is why its message says "from 0" and gives no
    // upper end.
    table.text("--file", "FILE", settings.file, "the file")
        .number("--count", "N", settings.count, 1, 10, "how many, 1..10")
        .number("--seed", "S", settings.seed, 0u, std::numeric_limits<unsigned>::max(), "a seed")
        .flag("--quiet", settings.quiet, "say nothing")
        .flag("-q", settings.quiet, nullptr)
        .custom(
            "--name", "NAME",
            [&settings](const std::string& value) {
                // A custom reader answers with a message to refuse a value and with an empty
                // string to accept it. The check comes before the push, so a refused name is not
                // stored.
                if (value.empty()) return std::string("--name needs a name");
                settings.names.push_back(value);
                return std::string();
            },
            "a name,\nagain and again");
    return table;
}

TEST(OptionTable, ReadsOptionsInAnyOrderAndLeavesTheRestAtTheirDefaults) {
    Settings settings;
    host::OptionTable table = tableFor(settings);
    // The last word is taken as the file's name, so quiet becomes true through -q alone. --name is
    // given twice and keeps both values in order.
    ASSERT_EQ(table.read({"--name", "a", "-q", "--count", "10", "--name", "b", "--file", "--quiet"}), "");
    EXPECT_EQ(settings.file, "--quiet") << "a value is the next word, whatever it looks like";
    EXPECT_EQ(settings.count, 10);
    EXPECT_EQ(settings.seed, 9u);
    EXPECT_TRUE(settings.quiet);
    EXPECT_EQ(settings.names, (std::vector<std::string>{"a", "b"}));
    // given() tells whether a word was on the command line, not whether its setting has a value:
    // --seed holds 9 and still counts as not given.
    EXPECT_TRUE(table.given("--count"));
    EXPECT_TRUE(table.given("-q"));
    EXPECT_FALSE(table.given("--seed"));
}

TEST(OptionTable, NamesTheFirstFaultOfACommandLine) {
    // Reading stops at the first fault: in "--count 0 --fast" the 0 is reported and the unknown
    // option is not. 4294967296 is one more than a 32-bit unsigned can hold, and it must be
    // refused rather than wrap to 0.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fast"}, "unknown option --fast"},
        {{"file.txt"}, "unknown option file.txt"},
        {{"--count", "2", "--count"}, "--count needs a value"},
        {{"--count", "x"}, "--count needs a whole number from 1 to 10, not \"x\""},
        {{"--count", "11"}, "--count needs a whole number from 1 to 10, not \"11\""},
        {{"--count", "0", "--fast"}, "--count needs a whole number from 1 to 10, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0, not \"4294967296\""},
        {{"--name", ""}, "--name needs a name"},
    };
    for (const auto& [args, fault] : cases) {
        // New settings and a new table for the case, so nothing read by an earlier one carries
        // over.
        Settings settings;
        EXPECT_EQ(tableFor(settings).read(args), fault) << args.front();
    }
}

TEST(OptionTable, OperandsAreTheWordsThatAreNoOptions) {
    Settings settings;
    host::OptionTable table = tableFor(settings);
    // The handler gets the words that are neither options nor their values, and answers like a
    // custom reader: empty to accept, a message to refuse.
    table.operands([&settings](const std::string& word) {
        settings.operands.push_back(word);
        return word == "bad" ? "no such place: bad" : std::string();
    });
    // The 2 belongs to --count and so does not reach the handler, although it stands between two
    // operands.
    EXPECT_EQ(table.read({"here", "--count", "2", "there"}), "");
    EXPECT_EQ(settings.operands, (std::vector<std::string>{"here", "there"}));
    EXPECT_EQ(table.read({"--other"}), "unknown option --other") << "a word starting -- is never an operand";
    EXPECT_EQ(table.read({"bad"}), "no such place: bad");
}

TEST(OptionTable, SaysWhichNeededOptionsAreMissing) {
    Settings settings;
    host::OptionTable table = tableFor(settings);
    ASSERT_EQ(table.read({"--count", "2"}), "");
    // needs() goes by what was given: --seed has a default and is still missing. The message
    // repeats the whole list asked for, so --count is named in the longer ones although it was
    // given.
    EXPECT_EQ(table.needs({"--count"}), "");
    EXPECT_EQ(table.needs({"--file"}), "--file is needed");
    EXPECT_EQ(table.needs({"--count", "--file"}), "--count and --file are both needed");
    EXPECT_EQ(table.needs({"--file", "--count", "--seed"}), "--file, --count and --seed are all needed");
}

TEST(OptionTable, HelpListsEveryOptionInOneColumnButTheOtherSpellings) {
    Settings settings;
    // The help column starts three spaces after the longest option, "--name NAME": 2 + 11 + 3 = 16
    // characters. The second line of a help text is indented by the same 16.
    EXPECT_EQ(tableFor(settings).help(),
              "  --file FILE   the file\n"
              "  --count N     how many, 1..10\n"
              "  --seed S      a seed\n"
              "  --quiet       say nothing\n"
              "  --name NAME   a name,\n"
              "                again and again\n");
}

TEST(WholeNumbers, OnlyTheWholeTextInTheTypesRangeIsANumber) {
    EXPECT_EQ(host::parseWholeNumber("42"), 42);
    EXPECT_EQ(host::parseWholeNumber("-7"), -7);
    EXPECT_EQ(host::parseWholeNumber("2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(host::parseWholeNumber<unsigned>("4294967295"), std::numeric_limits<unsigned>::max());
    // Refused here are no digits at all, a plus sign, blanks on either side, letters behind the
    // digits, hexadecimal, a fraction, and 2147483648, one more than the largest int.
    for (const char* text : {"", "-", "+3", "12x", " 1", "1 ", "0x10", "2147483648", "1.5"}) {
        EXPECT_EQ(host::parseWholeNumber(text), std::nullopt) << '"' << text << '"';
    }
    // The C library's strtoul accepts a minus sign and wraps the value, so an unsigned option has
    // to refuse the sign itself.
    EXPECT_EQ(host::parseWholeNumber<unsigned>("-1"), std::nullopt) << "no wrapping round";
    EXPECT_EQ(host::parseWholeNumber<unsigned>("4294967296"), std::nullopt);
}

}  // namespace
