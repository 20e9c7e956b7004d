#include "grapheditor/graph/GraphDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "grapheditor/graph/ConverterAdvice.h"
#include "grapheditor/graph/GraphFile.h"

namespace {

constexpr std::string_view Extension = ".gra";

std::string WithSlash(std::string dir) {
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : ".";
}

bool DirectoryVariableSet() {
  const char* given = std::getenv("TREEMAP_DIR");
  return given && *given;
}

}  // namespace

std::string GraphDirectory(std::string_view dirOption) {
  if (!dirOption.empty()) return WithSlash(std::string(dirOption));
  if (DirectoryVariableSet()) return WithSlash(std::getenv("TREEMAP_DIR"));
  // Only an absolute XDG_DATA_HOME counts; others are to be ignored.
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string base =
      data && data[0] == '/' ? std::string(data) : HomeDirectory() + "/.local/share";
  return WithSlash(base) + "treemap/";
}

void MakeDefaultGraphDirectory(std::string_view dirOption) {
  if (!dirOption.empty() || DirectoryVariableSet()) return;
  // A directory that cannot be made shows as run-time error 3 at the first
  // save or load.
  std::error_code ignored;
  std::filesystem::create_directories(GraphDirectory(dirOption), ignored);
}

Result<void> CheckGivenDirectory(std::string_view dirOption) {
  const bool fromOption = !dirOption.empty();
  if (!fromOption && !DirectoryVariableSet()) return {};
  const std::string dir = GraphDirectory(dirOption);
  struct stat status {};
  const bool found = stat(dir.c_str(), &status) == 0;
  const int error = errno;
  if (found && S_ISDIR(status.st_mode)) return {};
  std::string problem = "the graph directory ";
  problem += dir;
  problem += fromOption ? " (from --dir) " : " (from TREEMAP_DIR) ";
  // With the '/' at its end a file that is no directory fails the stat.
  if (!found && error == ENOENT) {
    problem += "does not exist";
  } else if (!found && error == ENOTDIR) {
    problem += "is not a directory";
  } else {
    problem += "cannot be used: ";
    problem += std::strerror(error);
  }
  return Failure{found ? ENOTDIR : error, problem};
}

std::string GivenGraphFile(const std::string& graphDir, const std::string& given) {
  if (given.find('/') != std::string::npos || given.ends_with(Extension)) return given;
  // A converter's source in the current folder is what was meant, so that
  // it can be refused with the command that imports it.
  std::error_code error;
  if (!SourceFormatOf(given).empty() && std::filesystem::is_regular_file(given, error)) {
    return given;
  }
  return GraphFileName(graphDir, given);
}

std::string GraphNameOfFile(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  if (fileName.ends_with(Extension)) fileName.remove_suffix(Extension.size());
  return std::string(fileName);
}
