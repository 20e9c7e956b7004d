#pragma once

#include <string_view>

// The picture options that only some programs take, because only their
// picture draws them; every other option every program takes.
struct PictureOptionSet {
  bool Labels = false;  // --labels fit
  bool Key = false;     // --key
  bool Fit = false;     // --fit
};

// The programs that take each picture option, as the refusal of it to any
// other program names them ("--key is for ...").
struct PictureOptionTakers {
  std::string_view Labels = {};
  std::string_view Key = {};
  std::string_view Fit = {};
};

// What one program's command line is made of beyond the shared options.
struct ProgramUsage {
  std::string_view Draws = {};  // the first line of --help: what the program draws
  PictureOptionSet Takes = {};
  PictureOptionTakers Takers = {};
  std::string_view Manual = {};  // the manual page that --help ends with
  // What --key adds, as --help says it.
  std::string_view KeyAdds = "add the heat map's colour bar";
};
