/*
 * Checks whole programs from typed input to drawn output. Each run reads the same console session
 * and logs its graphics calls to a work file. The test then builds the same graph itself, lets
 * NaivePicture draw it from origin 1, and expects that text between the opening calls and
 * CloseGraph.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixtures.h"
#include "NaivePicture.h"
#include "support/ProgramRun.h"

namespace {

// The worked example's graph typed at the console, saved, then drawn from
// origin 1; the last key ends the picture.
const char* const WorkedSession =
    "n3\nAlpha\nBravo\nCy\nn"
    "Bravo\n2\nCy\n1\n\n"
    "Cy\n1\n\n"
    "Alpha\n1\n\n"
    "yworked\nk"
    "c1k";

struct ProgramCase {
  const char* Program;
  int MaxNodes;
  bool Plain;
};

class ProgramPicture : public ProgramTest, public testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramPicture, CallLogOfTheWholeRunIsThePicture) {
  const ProgramCase& c = GetParam();
  const ProgramResult result =
      Run(c.Program, WorkedSession, "--headless --graphics-log '" + WorkFile("log") + "'");
  EXPECT_EQ(result.Status, 0) << result.Err;

  // Built with the program's own node limit, so that both pictures start from a store of equal
  // capacity.
  const GraphStore store = WorkedExample(c.MaxNodes);
  EXPECT_EQ(ReadWhole(WorkFile("log")),
            "InitGraph 0\nStartMouse\n" + NaivePicture(store, c.Plain).Draw(1) + "CloseGraph\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramPicture,
                         testing::Values(ProgramCase{"treemap", 20, false},
                                         ProgramCase{"treemap80", 80, false},
                                         ProgramCase{"treemap_plain", 20, true}),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                           // gtest takes only letters, digits and underscores here.
                           return std::string(info.param.Program);
                         });

}  // namespace
