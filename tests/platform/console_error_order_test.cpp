#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ProgramRun.h"

namespace {

class ErrorOrder : public ProgramTest {};

// The console holds what the dialogue wrote since the last read; the error
// that ends the program unwinds past the console, which writes it out, so on
// one shared output the dialogue comes first and the error line last.
TEST_F(ErrorOrder, TheDialogueIsOutBeforeTheRunTimeErrorOnASharedOutput) {
  std::ofstream(WorkFile("input")) << "mnothere\n";
  // Appended, not concatenated: an optimised g++ sees a false overlap in
  // the concatenation.
  std::string command = "'";
  command += TREEMAP_BIN_DIR;
  command += "/treemap' --headless --dir '" + GraphDir() + "' < '" + WorkFile("input");
  command += "' > '" + WorkFile("both") + "' 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string both = ReadWhole(WorkFile("both"));
  // The file's name is written after the name is read, just before the
  // file turns out to be missing.
  EXPECT_TRUE(both.ends_with("      name : " + GraphDir() +
                             "nothere.gra\nRuntime error 002 at LoadGraph.\n"))
      << both;
}

}  // namespace
