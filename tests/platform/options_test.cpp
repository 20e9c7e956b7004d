/*
 * Checks how ParseOptions turns command line words into options, or into an exit status with text
 * for the user. Parse runs one call with both output streams captured and returns the result and
 * the two texts together as an Outcome. Accepted words are compared field by field, while help,
 * version and most refusals are rows of Ending that a loop feeds through Parse. Program name and
 * usage are the same in every call, so the expected messages can be written out in full.
 */
#include "platform/system/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A program that takes --labels, as the block programs do.
const ProgramUsage Blocks{.Draws = "Draws blocks.",
                          .Takes = {.Labels = true},
                          .Takers = {"treemap", "treemap_heat", "treemap_relief"}};

// What one call leaves behind. ExitStatus is 0 both for accepted options and for help, so the
// tests look at Parsed as well to tell the two apart.
struct Outcome {
  ParsedOptions Result;
  std::string Out;
  std::string Err;
};

// Takes the words after the program name, which it puts in front itself.
Outcome Parse(const std::vector<const char*>& arguments) {
  std::vector<std::string> words{"treemap"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings' own buffers, so words must be complete by now: growing it
  // later could move the strings and leave argv dangling.
  for (std::string& word : words) argv.push_back(word.data());
  // As in main, a null pointer ends argv but is not counted: for "-h" the count is 2 and argv
  // holds three pointers.
  argv.push_back(nullptr);
  // GoogleTest allows one capture per stream at a time, so both must be ended below before the
  // next Parse begins.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome outcome;
  outcome.Result = ParseOptions(static_cast<int>(words.size()), argv.data(), "treemap", Blocks);
  outcome.Out = testing::internal::GetCapturedStdout();
  outcome.Err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(ParseOptions, AcceptedOptions) {
  const Outcome none = Parse({});
  // An assertion, not an expectation, since the lines below read through Parsed and it must not be
  // empty.
  ASSERT_TRUE(none.Result.Parsed);
  EXPECT_EQ(none.Result.Parsed->Dir, "");
  EXPECT_FALSE(none.Result.Parsed->Headless);
  // 0 means that no scale was given; it cannot be mistaken for a value, as --scale accepts 1 to
  // 16.
  EXPECT_EQ(none.Result.Parsed->Scale, 0);
  EXPECT_EQ(none.Result.Parsed->Graph + none.Result.Parsed->Origin + none.Result.Parsed->SvgFile,
            "");
  EXPECT_EQ(none.Out + none.Err, "");

  // --scale comes twice, with both ends of its range: 16 is accepted, then the later 1 replaces
  // it.
  const Outcome all = Parse({"--headless", "--dir", "/g", "--scale", "16", "--png", "p.png",
                             "--graphics-log", "log.txt", "--scale", "1", "--svg", "p.svg",
                             "--graph", "city_roads", "--origin", "Lyon"});
  ASSERT_TRUE(all.Result.Parsed);
  EXPECT_EQ(all.Result.ExitStatus, 0);
  EXPECT_TRUE(all.Result.Parsed->Headless);
  EXPECT_EQ(all.Result.Parsed->Dir, "/g");
  EXPECT_EQ(all.Result.Parsed->Scale, 1);
  EXPECT_EQ(all.Result.Parsed->PngFile, "p.png");
  EXPECT_EQ(all.Result.Parsed->GraphicsLog, "log.txt");
  EXPECT_EQ(all.Result.Parsed->SvgFile, "p.svg");
  EXPECT_EQ(all.Result.Parsed->Graph, "city_roads");
  EXPECT_EQ(all.Result.Parsed->Origin, "Lyon");
  EXPECT_EQ(all.Out + all.Err, "");

  // The other spellings: --opt=value, a unique prefix, and -- at the end.
  const Outcome forms = Parse({"--scale=3", "--dir=/g=h", "--graph=--odd", "--orig", "-5", "--head",
                               "--sv", "a b.svg", "--"});
  ASSERT_TRUE(forms.Result.Parsed) << forms.Err;
  EXPECT_EQ(forms.Result.Parsed->Scale, 3);
  // Only the first = separates name from value, so the second stays in the folder's name.
  EXPECT_EQ(forms.Result.Parsed->Dir, "/g=h");
  EXPECT_EQ(forms.Result.Parsed->Graph, "--odd");
  // The word after an option that needs a value is taken as that value, even when it starts with a
  // dash.
  EXPECT_EQ(forms.Result.Parsed->Origin, "-5");
  // --head fits --headless alone; one letter less, --he, would fit --help too and be refused.
  EXPECT_TRUE(forms.Result.Parsed->Headless);
  EXPECT_EQ(forms.Result.Parsed->SvgFile, "a b.svg");
}

TEST(ParseOptions, ExploreOptions) {
  const Outcome none = Parse({});
  EXPECT_FALSE(none.Result.Parsed->Explore);
  EXPECT_TRUE(none.Result.Parsed->Hovers.empty());

  const Outcome window = Parse({"--explore", "--save-dir", "pictures", "--explore-log=bar.txt"});
  ASSERT_TRUE(window.Result.Parsed) << window.Err;
  EXPECT_TRUE(window.Result.Parsed->Explore);
  EXPECT_EQ(window.Result.Parsed->SaveDir, "pictures");
  EXPECT_EQ(window.Result.Parsed->ExploreLog, "bar.txt");

  // Points in the order given, the screen's corners included.
  const Outcome points =
      Parse({"--headless", "--hover", "0,0", "--hover=639,479", "--hover", "5,7"});
  ASSERT_TRUE(points.Result.Parsed) << points.Err;
  const auto& hovers = points.Result.Parsed->Hovers;
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(hovers.size(), 3u);
  EXPECT_EQ(hovers[1].X, 639);
  EXPECT_EQ(hovers[1].Y, 479);
  EXPECT_EQ(hovers[2].X, 5);
  EXPECT_EQ(hovers[2].Y, 7);
}

// Explore mode is a window's, --hover a headless run's: each refused with
// the other in one line, without the usage.
TEST(ParseOptions, ExploreNeedsAWindowAndHoverNeedsHeadless) {
  const Outcome explore = Parse({"--explore", "--headless"});
  EXPECT_FALSE(explore.Result.Parsed);
  EXPECT_EQ(explore.Result.ExitStatus, 2);
  // Compared whole, so a usage text after this line would fail the test.
  EXPECT_EQ(explore.Err,
            "treemap: --explore shows a window and cannot be used with --headless (see --hover)\n");
  const Outcome hover = Parse({"--hover", "1,1"});
  EXPECT_FALSE(hover.Result.Parsed);
  EXPECT_EQ(hover.Result.ExitStatus, 2);
  EXPECT_EQ(hover.Err, "treemap: --hover prints what the bar would show and needs --headless\n");
}

// A row for the two tables below. The exit status is not part of it, because each loop expects one
// status for all its rows.
struct Ending {
  std::vector<const char*> Arguments;
  std::string Out;  // how stdout starts
  std::string Err;  // the line on stderr before the usage
};

TEST(ParseOptions, HelpAndVersionGoToStdoutWithStatus0) {
  const std::string help = "Draws blocks.\nUsage: treemap [OPTIONS]\n";
  // Words are handled from left to right and the first request ends the parsing: --help wins over
  // the unknown --bogus after it, -hV gives the help, and -V before --help gives the version.
  const Ending endings[] = {
      {{"--help"}, help, ""},
      {{"-h"}, help, ""},
      {{"--headless", "--help", "--bogus"}, help, ""},
      {{"-hV"}, help, ""},
      {{"--hel"}, help, ""},
      {{"--version"}, "treemap 1.0.0\n", ""},
      {{"-V", "--help"}, "treemap 1.0.0\n", ""},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.Arguments.front());
    const Outcome outcome = Parse(ending.Arguments);
    EXPECT_FALSE(outcome.Result.Parsed);
    EXPECT_EQ(outcome.Result.ExitStatus, 0);
    // Only the start is compared, as the list of options follows the usage line.
    EXPECT_TRUE(outcome.Out.starts_with(ending.Out)) << outcome.Out;
    EXPECT_EQ(outcome.Err, "");
  }
  const std::string shown = Parse({"-h"}).Out;
  for (const char* line :
       {"  --dir DIR ", "  --graph NAME|PATH ", "  --origin N|NAME ", "  --headless ",
        "  --scale N ", "  --png FILE ", "  --svg FILE ", "  --graphics-log FILE ",
        "  --print-graph-dir ", "  -h, --help ", "  -V, --version "}) {
    // The newline in front ties each entry to the start of a line, so a mention of the option
    // within a sentence does not count.
    EXPECT_NE(shown.find(std::string("\n") + line), std::string::npos) << line;
  }
  EXPECT_EQ(Parse({"-V"}).Out,
            "treemap 1.0.0\nCopyright (c) 2026 the treemap authors\nLicense MIT\n");
}

TEST(ParseOptions, RefusedWithTheReasonAndTheUsageOnStderrAndStatus2) {
  // Some rows depend on order or on limits. In -xh the unknown x is met before h, so no help
  // appears. After -- even --headless counts as a file argument. 007 is refused although its
  // value, 7, is in range, and 640 and 480 are each one past the last column and row.
  const Ending refused[] = {
      {{"--bogus"}, "", "unknown option --bogus"},
      {{"--bogus=3"}, "", "unknown option --bogus"},
      {{"--headless", "-x"}, "", "unknown option -x"},
      {{"-xh"}, "", "unknown option -x"},
      {{"--he"}, "", "ambiguous option --he (--headless, --help)"},
      {{"--s", "2"}, "", "ambiguous option --s (--scale, --svg, --save-dir)"},
      {{"--gr=a"}, "", "ambiguous option --gr (--graph, --graphics-log)"},
      {{"graph"}, "", "this program takes no file arguments; use --graph"},
      {{"--headless", "city_roads.gra"}, "", "this program takes no file arguments; use --graph"},
      {{"--", "--headless"}, "", "this program takes no file arguments; use --graph"},
      {{"-"}, "", "this program takes no file arguments; use --graph"},
      {{"--dir"}, "", "--dir needs a value"},
      {{"--dir", ""}, "", "--dir needs a value"},
      {{"--dir="}, "", "--dir needs a value"},
      {{"--png"}, "", "--png needs a value"},
      {{"--svg"}, "", "--svg needs a value"},
      {{"--graph"}, "", "--graph needs a value"},
      {{"--origin="}, "", "--origin needs a value"},
      {{"--graphics-log"}, "", "--graphics-log needs a value"},
      {{"--scale"}, "", "--scale needs a value"},
      {{"--headless=1"}, "", "--headless takes no value"},
      {{"--help=1"}, "", "--help takes no value"},
      {{"--scale", "0"}, "", "--scale takes a whole number from 1 to 16, not 0"},
      {{"--scale", "17"}, "", "--scale takes a whole number from 1 to 16, not 17"},
      {{"--scale=x"}, "", "--scale takes a whole number from 1 to 16, not x"},
      {{"--scale", "-1"}, "", "--scale takes a whole number from 1 to 16, not -1"},
      {{"--scale", "2x"}, "", "--scale takes a whole number from 1 to 16, not 2x"},
      {{"--scale", "007"}, "", "--scale takes a whole number from 1 to 16, not 007"},
      {{"--headless", "--hover", "640,0"},
       "",
       "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not 640,0"},
      {{"--headless", "--hover=0,480"},
       "",
       "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not 0,480"},
      {{"--headless", "--hover", "-1,5"},
       "",
       "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not -1,5"},
      {{"--headless", "--hover", "12"},
       "",
       "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not 12"},
      {{"--headless", "--hover", "1,2,3"},
       "",
       "--hover takes X,Y with X from 0 to 639 and Y from 0 to 479, not 1,2,3"},
  };
  for (const Ending& ending : refused) {
    // Names the row by its expected reason, since many rows begin with the same word.
    SCOPED_TRACE(ending.Err);
    const Outcome outcome = Parse(ending.Arguments);
    EXPECT_FALSE(outcome.Result.Parsed);
    EXPECT_EQ(outcome.Result.ExitStatus, 2);
    EXPECT_EQ(outcome.Out, "");
    // The reason must be the first line and the usage must follow directly; the rest of the usage
    // is left open.
    EXPECT_TRUE(outcome.Err.starts_with("treemap: " + ending.Err + "\nUsage: treemap [OPTIONS]\n"))
        << outcome.Err;
  }
}

}  // namespace
