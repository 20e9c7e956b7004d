#pragma once

#include <string>
#include <string_view>

// The command lines of the graph converter that messages give, so that a
// user who meets a graph the program cannot load can paste the way out.

// A text as one word of a shell command line: as it is when it holds only
// letters, digits and / . _ - + , : @ %, else in single quotes.
std::string ShellWord(std::string_view text);

// How to see a graph file of more than maxNodes nodes, in four lines
// (without the last line end): "Open it with treemap80, or keep K of its
// nodes:", then the command "treemap_graph export FILE | treemap_graph
// import - NAME-K --format csv --keep K --around NODE --dir DIR" cut after
// the | and before --dir (with a backslash), which makes the new graph
// beside the file.
std::string KeepPartAdvice(std::string_view fileName, int maxNodes);

// The format of a file that the converter reads, by its extension ("CSV"
// for .csv and .tsv, "DOT" for .dot and .gv, "JSON" for .json); empty for
// any other.
std::string_view SourceFormatOf(std::string_view fileName);

// How to make a graph of such a file: "import it first: treemap_graph
// import FILE NAME --dir DIR, then give --graph NAME", NAME the file's name
// without its folder and extension.
std::string ImportAdvice(std::string_view fileName, std::string_view graphDir);
