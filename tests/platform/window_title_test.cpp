/*
 * Checks the window title built from program, graph name and origin, one table row per test. The
 * result must be UTF-8 whatever bytes come in: valid text is kept, other text is read as Latin-1,
 * and control characters become question marks.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/window/WindowTitle.h"

namespace {

struct TitleCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  std::string Name;
  std::string Graph;
  std::string Origin;
  std::string Title;
};

class WindowTitleOf : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitleOf, NamesTheGraphAndTheOriginInUtf8) {
  EXPECT_EQ(WindowTitle("treemap", GetParam().Graph, GetParam().Origin), GetParam().Title);
}

// In "\xED\xA0\x80" each byte is converted alone: í, a no-break space, and a control shown as '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTitleOf,
    testing::Values(TitleCase{"Named", "city_roads", "Lyon",
                              "treemap \xE2\x80\x94 city_roads from Lyon"},
                    TitleCase{"Unnamed", "", "A", "treemap \xE2\x80\x94 from A"},
                    TitleCase{"Utf8KeptAsItIs", "r\xC3\xA9seau", "S\xC3\xA8te",
                              "treemap \xE2\x80\x94 r\xC3\xA9seau from S\xC3\xA8te"},
                    TitleCase{"Latin1Converted", "r\xE9seau", "S\xE8te",
                              "treemap \xE2\x80\x94 r\xC3\xA9seau from S\xC3\xA8te"},
                    // An overlong form and a surrogate are no UTF-8 either.
                    TitleCase{"NoUtf8Forms", "\xC0\xAF", "\xED\xA0\x80",
                              "treemap \xE2\x80\x94 \xC3\x80\xC2\xAF from \xC3\xAD\xC2\xA0?"},
                    TitleCase{"ControlsShown", "a\tb\x7F", "\x1B[2J\x85",
                              "treemap \xE2\x80\x94 a?b? from ?[2J?"}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
