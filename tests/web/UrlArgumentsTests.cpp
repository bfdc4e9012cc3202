/*
 * Checks the way from a page's address to the command-line options and back to messages for the
 * page. A query is split into parameters, each a name with an optional value; Take and
 * ReadSwitches work on that list, and what remains becomes the flags and values that
 * CommandLine::Parse reads. Both must therefore run before ToArguments flattens the list. In the
 * other direction, PageText rewords the parser's errors from flags into address settings.
 */
#include "app/CommandLine.h"
#include "app/web/PageText.h"
#include "app/web/UrlArguments.h"

#include <gtest/gtest.h>

namespace {

using Quillfen::App::CommandLine;
using Quillfen::App::PageText;
using Quillfen::App::UrlArguments;
using Strings = std::vector<std::string>;

TEST(UrlArguments, ParametersBecomeFlagsAndTheirValues) {
    const struct {
        const char* query;
        Strings arguments;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?bot", {"--bot"}},
        {"bot", {"--bot"}},
        {"?bot&scene=Game&seed=3&seconds=20&report",
         {"--bot", "--scene", "Game", "--seed", "3", "--seconds", "20", "--report"}},
        // An empty value is still a value: the flag then says it is missing.
        {"?seed=", {"--seed", ""}},
        {"?&&bot&&", {"--bot"}},
        {"?=3&bot", {"--bot"}},
        {"?--mute", {"--mute"}},
        {"?--", {}},
        // Only the first '=' splits; the rest belongs to the value.
        {"?assets=a=b", {"--assets", "a=b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlArguments::FromQuery(c.query), c.arguments) << c.query;
}

TEST(UrlArguments, DecodesPercentEscapesAndPlus) {
    EXPECT_EQ(UrlArguments::Decode("Main%4Denu"), "MainMenu");
    EXPECT_EQ(UrlArguments::Decode("a+b%20c"), "a b c");
    EXPECT_EQ(UrlArguments::Decode("%2b%2B"), "++");
    // Each escape gives one byte, so these two come out as the two UTF-8 bytes of a single letter.
    EXPECT_EQ(UrlArguments::Decode("%C3%A9"), "\xC3\xA9");
    // Broken escapes stay as they are, at the end too.
    EXPECT_EQ(UrlArguments::Decode("100%"), "100%");
    EXPECT_EQ(UrlArguments::Decode("%4"), "%4");
    EXPECT_EQ(UrlArguments::Decode("%zz%4g"), "%zz%4g");
    // Names are decoded as well as values, so data%2Ddir ends up as --data-dir.
    EXPECT_EQ(UrlArguments::FromQuery("?scene=Main%4Denu&data%2Ddir=a%2Fb"),
              (Strings{"--scene", "MainMenu", "--data-dir", "a/b"}));
}

TEST(UrlArguments, TellsABareParameterFromAnEmptyValueAndTakesParametersOut) {
    auto parameters = UrlArguments::Parameters("?report&seed=&bot&report=x&--report");
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(parameters[0].name, "report");
    EXPECT_FALSE(parameters[0].value);
    EXPECT_EQ(parameters[1].name, "seed");
    EXPECT_EQ(parameters[1].value, std::optional<std::string>(""));
    // The leading dashes were dropped on reading, so --report counts as one more report.
    EXPECT_EQ(parameters[4].name, "report");

    // Take removes every parameter of that name: the bare one, the one with a value and the dashed
    // one, which leaves 5 - 3 = 2.
    EXPECT_TRUE(UrlArguments::Take(parameters, "report"));
    EXPECT_EQ(UrlArguments::ToArguments(parameters), (Strings{"--seed", "", "--bot"}));
    EXPECT_FALSE(UrlArguments::Take(parameters, "report"));
    // A name has to match whole, so bo does not take bot, and a Take that finds nothing leaves the
    // list as it was.
    EXPECT_FALSE(UrlArguments::Take(parameters, "bo"));
    EXPECT_EQ(parameters.size(), 2u);
}

TEST(UrlArguments, ThePagesAddressParsesAsTheCommandLine) {
    const auto parsed = CommandLine::Parse(UrlArguments::FromQuery("?bot&scene=Game&seed=3&seconds=20"));
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->bot);
    EXPECT_EQ(parsed.options->scene, "Game");
    EXPECT_EQ(parsed.options->seed, 3u);
    EXPECT_DOUBLE_EQ(parsed.options->seconds, 20.0);
    EXPECT_TRUE(parsed.options->secondsGiven);

    // The empty value reaches the parser as an argument of its own after --seed and is refused
    // there, rather than falling back to a default seed.
    EXPECT_FALSE(CommandLine::Parse(UrlArguments::FromQuery("?seed=")).options);
    EXPECT_FALSE(CommandLine::Parse(UrlArguments::FromQuery("?no-such-flag")).options);
}

TEST(UrlArguments, SwitchesTakeYesOrNo) {
    const struct {
        const char* query;
        Strings arguments;
        const char* error;
    } cases[] = {
        {"?bot=yes&mute=true&stats=on&verbose=1", {"--bot", "--mute", "--stats", "--verbose"}, ""},
        {"?bot=&seed=3", {"--bot", "--seed", "3"}, ""},
        {"?bot=no&mute=false&stats=off&verbose=0&seed=3", {"--seed", "3"}, ""},
        // Values of flags that take one are theirs to judge.
        {"?seed=yes", {"--seed", "yes"}, ""},
        {"?bot=maybe", {}, "--bot is on or off (yes or no), not 'maybe'"},
        {"?bot=YES", {}, "--bot is on or off (yes or no), not 'YES'"},
    };
    for (const auto& c : cases) {
        auto parameters = UrlArguments::Parameters(c.query);
        // IsSwitch tells which names take no value. For those, a yes or an empty value leaves the
        // bare flag and a no removes the parameter, all within the same list. Other names keep
        // their value, so seed=yes passes through unchanged.
        const std::string error = UrlArguments::ReadSwitches(parameters, &CommandLine::IsSwitch);
        EXPECT_EQ(error, c.error) << c.query;
        // The list is compared only when reading succeeded, so the empty lists in the failing rows
        // are never looked at.
        if (error.empty()) {
            EXPECT_EQ(UrlArguments::ToArguments(parameters), c.arguments) << c.query;
        }
    }
    EXPECT_TRUE(CommandLine::Parse(UrlArguments::FromQuery("?bot")).options->bot);
}

TEST(PageText, SpeaksOfTheAddressNotTheCommandLine) {
    EXPECT_EQ(PageText::InAddressTerms("--seed needs a whole number of 0 or more, not 'abc'"),
              "?seed needs a whole number of 0 or more, not 'abc'");
    EXPECT_EQ(PageText::InAddressTerms("unknown option '--no-such-flag'"), "unknown setting '?no-such-flag'");
    EXPECT_EQ(PageText::InAddressTerms("--width and --height go together"), "?width and ?height go together");

    const std::string error = PageText::AddressError("?seed=abc", CommandLine::Parse({"--seed", "abc"}).error);
    EXPECT_NE(error.find("?seed=abc"), std::string::npos) << error;
    EXPECT_NE(error.find("?seed needs a whole number"), std::string::npos) << error;
    EXPECT_NE(error.find("?help"), std::string::npos) << error;

    // Every parameter the page's help names is one the address takes, in the form it shows.
    const std::string help = PageText::Help("1.0");
    // Counts the lines tried, so that a help text laid out differently cannot pass by matching
    // nothing.
    size_t named = 0;
    for (size_t at = help.find("\n?"); at != std::string::npos; at = help.find("\n?", at + 1)) {
        // The search stops on the newline before the line. With that at 10 and the next newline at
        // 15, this takes 15 - 10 - 1 = 4 characters from 11. On a last line without a newline the
        // length is huge and substr stops at the end of the text.
        const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        if (line == "?report") continue; // the page's own, taken out before the command line
        const auto parsed = CommandLine::Parse(UrlArguments::FromQuery(line));
        EXPECT_TRUE(parsed.options) << line << ": " << parsed.error;
        ++named;
    }
    EXPECT_GE(named, 10u);
    EXPECT_EQ(help.find("--"), std::string::npos) << "the help speaks of command-line flags";
}

} // namespace
