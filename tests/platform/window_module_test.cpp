/*
 * Starts the built programs as separate processes and reads from the dynamic loader's own trace
 * which shared objects each run mapped. The fixture collects the trace as one text, and the tests
 * search it for library names: window and line editor libraries must be absent from runs that
 * don't need them, and present once a window is asked for. The last test bypasses the fixture's
 * trace and checks the message of a program copied away from its module.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/WindowModule.h"
#include "support/ProgramRun.h"

namespace {

// The shared objects a run mapped, as the dynamic loader lists them.
class LoadedLibraries : public ProgramTest {
 protected:
  // Returns the loader's lists of one run joined together, and checks its exit status on the way.
  // Both display variables are unset, so a run that asks for a window fails the same way on a
  // desktop as on a machine without one.
  std::string Mapped(const std::string& program, const std::string& script,
                     const std::string& options, int expectedStatus) {
    const std::filesystem::path trace = WorkFile("loader");
    std::filesystem::create_directories(trace);
    const ProgramResult result =
        Run(program, script, options,
            "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 LD_DEBUG=files "
            "LD_DEBUG_OUTPUT='" +
                (trace / "files").string() + "'");
    EXPECT_EQ(result.Status, expectedStatus) << result.Err;
    std::string files;
    // The loader appends the process id to the name in LD_DEBUG_OUTPUT, so the file names aren't
    // known beforehand and each process started under it may leave its own; the whole folder is
    // read.
    for (const auto& entry : std::filesystem::directory_iterator(trace)) {
      files += ReadWhole(entry.path());
    }
    // Callers loop over several runs using the same folder, and a list left behind would be
    // counted towards the next run.
    std::filesystem::remove_all(trace);
    // Most callers check that a name is absent, which an empty trace would also satisfy.
    EXPECT_NE(files.find("file="), std::string::npos) << "the loader listed nothing";
    return files;
  }
};

const char* const OneNode = "n1\nA\nn\nnc1";

}  // namespace

TEST_F(LoadedLibraries, RunsWithoutAWindowMapNoWindowCode) {
  struct Case {
    const char* Program;
    const char* Script;
    std::string Options;
    int Status;
  };
  const Case cases[] = {
      {"treemap", OneNode, "--headless --png '" + WorkFile("picture.png") + "'", 0},
      {"treemap_probe6", OneNode, "--headless", 0},
      {"treemap", "", "--help", 0},
      {"treemap_relief", "", "--version", 0},
  };
  for (const Case& c : cases) {
    const std::string files = Mapped(c.Program, c.Script, c.Options, c.Status);
    EXPECT_EQ(files.find("libSDL2"), std::string::npos) << c.Program << " " << c.Options;
    EXPECT_EQ(files.find("libtreemap-window"), std::string::npos) << c.Program << " " << c.Options;
    EXPECT_EQ(files.find("libX11"), std::string::npos) << c.Program << " " << c.Options;
  }
}

// The line editor is loaded when a line is edited at a terminal: runs from
// a pipe, headless pictures and --help never map it or what it needs.
TEST_F(LoadedLibraries, RunsWithoutATerminalMapNoLineEditor) {
  for (const auto& [script, options] : {std::pair<std::string, std::string>{OneNode, "--headless"},
                                        {"", "--help"},
                                        {"", "--version"}}) {
    const std::string files = Mapped("treemap", script, options, 0);
    EXPECT_EQ(files.find("libedit"), std::string::npos) << options;
    EXPECT_EQ(files.find("libtinfo"), std::string::npos) << options;
    EXPECT_EQ(files.find("libbsd"), std::string::npos) << options;
  }
}

TEST_F(LoadedLibraries, OpeningAWindowLoadsTheModuleAndSdl) {
  // Without the module on disk there is nothing to load, so the test is skipped rather than
  // failed.
  if (!std::filesystem::is_regular_file(WindowModulePath())) {
    GTEST_SKIP() << "built without the window";
  }
  // No display: the start fails, after the window code was loaded.
  const std::string files = Mapped("treemap", OneNode, "", 1);
  EXPECT_NE(files.find("libtreemap-window.so"), std::string::npos);
  EXPECT_NE(files.find("libSDL2"), std::string::npos);
}

TEST_F(LoadedLibraries, AProgramWithoutItsModuleFailsToStartGraphicsAndSaysSo) {
  // The program alone in a folder of its own finds no module beside it.
  const std::filesystem::path alone = WorkFile("alone");
  std::filesystem::create_directories(alone / "bin");
  std::filesystem::copy_file(std::string(TREEMAP_BIN_DIR) + "/treemap", alone / "bin" / "treemap");
  std::ofstream(WorkFile("input")) << OneNode;
  // Standard error goes into the same file as the output, so the message can be read as its last
  // line.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" +
                              (alone / "bin" / "treemap").string() + "' --dir '" + GraphDir() +
                              "' < '" + WorkFile("input") + "' > '" + WorkFile("out") + "' 2>&1";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it has to be taken apart before
  // comparing with 1.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::vector<std::string> lines = LinesOf(ReadWhole(WorkFile("out")));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(
      lines.back().starts_with("Graphics hardware not detected: no display could be opened ("))
      << lines.back();
  EXPECT_TRUE(lines.back().ends_with("). Run with --headless to draw without a window."))
      << lines.back();
  // The reason in parentheses names the module only in a build that has one; otherwise just the
  // fixed text around it is checked.
  if (std::filesystem::is_regular_file(WindowModulePath())) {
    EXPECT_NE(lines.back().find("libtreemap-window.so"), std::string::npos) << lines.back();
  }
}
