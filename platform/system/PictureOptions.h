#pragma once

// The colours that the 16 colour numbers are shown in: the default palette,
// one of three whose lightness rises with the number, or the categorical one
// whose colours are told apart also by a colour-blind reader.
enum class PaletteChoice { Ega, Gray, Viridis, Cividis, Distinct };

// How the nodes' fill styles are given: the pattern and colour cycles of the
// default pictures, which repeat every 60 nodes, or a pattern and colour
// pair of its own for each of the first 88 nodes, never black (the
// categorical palette's).
enum class NodeStyles { Cycled, Distinct };

// How a block whose node is already on its path from the origin is drawn:
// as any other, in a dimmed form of its style, or not at all (its area
// staying with its parent).
enum class ReturnBlocks { Drawn, Dim, Hide };

// What the command line asks a picture to explain besides what it shows by
// default. Every field off draws the default picture.
struct PictureOptions {
  bool Legend = false;     // --legend: the picture's key in the space it leaves free
  bool FitLabels = false;  // --labels fit: every block that holds its name gets it
  bool Key = false;        // --key: the heat map's colour bar
  bool Fit = false;        // --fit: reliefs scaled and laid out to fit the screen
  NodeStyles Styles = NodeStyles::Cycled;      // --palette distinct
  ReturnBlocks Returns = ReturnBlocks::Drawn;  // --returns dim|hide
};
