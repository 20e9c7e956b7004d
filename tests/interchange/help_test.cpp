/*
 * Checks what treemap_graph prints about itself. Each option found in a help text must be in the
 * set that ManPageOptions reads from the man page's source; the reverse is not checked, so an
 * option that only the man page has passes. The page itself goes through mandoc where that is
 * installed, and the version text must match a pattern as a whole.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "GraphToolRun.h"

namespace {

const std::string ManPage = std::string(TREEMAP_TESTS_DIR) + "/../docs/man/treemap_graph.1";

// The options the man page gives with Fl, as they are typed.
std::set<std::string> ManPageOptions() {
  std::set<std::string> options;
  std::istringstream words(ReadWhole(ManPage));
  std::string word;
  bool flag = false;
  while (words >> word) {
    if (flag) {
      // Fl stands for one hyphen, and the page writes a second one as \-, so the words "Fl \-keep"
      // give "--keep".
      std::string option(1, '-');
      option += std::regex_replace(word, std::regex(R"(\\-)"), "-");
      options.insert(option);
    }
    flag = word == "Fl";
  }
  return options;
}

class Help : public GraphToolTest, public testing::WithParamInterface<std::string> {};

TEST_P(Help, IsPrintedWithStatus0AndEveryOptionIsInTheManPage) {
  const ProgramResult result = Tool(GetParam() + " --help");
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(result.Out.starts_with("Usage: treemap_graph " +
                                     (GetParam().empty() ? "COMMAND" : GetParam())))
      << result.Out;
  const std::set<std::string> documented = ManPageOptions();
  // An option counts only at the start or after a blank, a comma or "[", which passes over hyphens
  // inside words; group 2 leaves that leading character out.
  const std::regex option(R"((^|[\s,\[])(--?[a-zA-Z][a-z-]*))");
  std::size_t seen = 0;
  for (std::sregex_iterator it(result.Out.begin(), result.Out.end(), option), end; it != end;
       ++it) {
    const std::string name = (*it)[2];
    EXPECT_TRUE(documented.contains(name)) << name << " is not in the man page";
    ++seen;
  }
  // Keeps the loop above from passing on a text in which it found no options.
  EXPECT_GT(seen, 1u);
  std::istringstream lines(result.Out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

INSTANTIATE_TEST_SUITE_P(Commands, Help, testing::Values("", "import", "export", "show", "list"),
                         [](const auto& info) {
                           // GoogleTest takes no empty test name, so the general help needs one.
                           return info.param.empty() ? std::string("General") : info.param;
                         });

TEST(ManPage, PassesTheLinter) {
  if (std::system("command -v mandoc >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mandoc";
  // Style hints aside: one of them asks for the empty .Os that names the
  // reader's system in the footer instead of the package.
  EXPECT_EQ(std::system(("mandoc -Tlint -Wwarning '" + ManPage + "'").c_str()), 0);
}

class Version : public GraphToolTest {};

TEST_F(Version, IsTheProgramsNameAndVersion) {
  const ProgramResult result = Tool("--version");
  EXPECT_EQ(result.Status, 0);
  EXPECT_TRUE(std::regex_match(result.Out, std::regex("treemap_graph [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                                      "Copyright \\(c\\) 2026 the treemap authors\n"
                                                      "License MIT\n")))
      << result.Out;
}

}  // namespace
