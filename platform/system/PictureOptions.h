#pragma once

// The colours that the 16 colour numbers are shown in: the default palette,
// or one of three whose lightness rises with the number.
enum class PaletteChoice { Ega, Gray, Viridis, Cividis };

// What the command line asks a picture to explain besides what it shows by
// default. Every field off draws the default picture.
struct PictureOptions {
  bool Legend = false;     // --legend: the picture's key in the space it leaves free
  bool FitLabels = false;  // --labels fit: every block that holds its name gets it
  bool Key = false;        // --key: the heat map's colour bar
  bool Fit = false;        // --fit: reliefs scaled and laid out to fit the screen
};
