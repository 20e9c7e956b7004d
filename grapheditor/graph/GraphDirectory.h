#pragma once

#include <string>
#include <string_view>

#include "platform/system/Result.h"

// Where graph files are, the same for the programs and the converter.

// The graph directory, always ending with '/': the --dir option when given
// (dirOption not empty), else $TREEMAP_DIR, else $XDG_DATA_HOME/treemap/
// (~/.local/share/treemap/).
std::string GraphDirectory(std::string_view dirOption);

// Creates the default graph directory when it is missing, as its first use
// does; one that --dir or TREEMAP_DIR names is never made.
void MakeDefaultGraphDirectory(std::string_view dirOption);

// Whether the graph directory that --dir or TREEMAP_DIR names can serve:
// a failure when it does not exist or is no directory, whose reason names
// it and where it came from (its code is the errno). The default directory
// always can: it is made when missing.
Result<void> CheckGivenDirectory(std::string_view dirOption);

// The file that a graph is named by: a PATH (one with a '/' or ending in
// ".gra") as it is, a NAME as the graph directory's NAME.gra. A NAME that
// ends in a converter's extension (".csv", ".dot", ".json", ...) and is a
// file of the current folder is that file.
std::string GivenGraphFile(const std::string& graphDir, const std::string& given);

// The graph's name in the window's title and in messages: the file's name
// without its folder and ".gra".
std::string GraphNameOfFile(std::string_view fileName);
