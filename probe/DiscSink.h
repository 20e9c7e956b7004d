#pragma once

#include <array>

// The deepest ProbeDepth of any program (treemap_probe6); the walk and
// probe tables are sized by it.
inline constexpr int MaxProbeDepth = 6;

// A node at each level 1..ProbeDepth; entry 0 is unused.
using ProbePath = std::array<int, MaxProbeDepth + 1>;

// A disc in model units: the origin's disc has centre (0, 0) and radius 1.
struct ModelDisc {
  double X = 0;
  double Y = 0;
  double R = 1;
};

// What the probe walk does with the picture. The walk itself makes no
// graphics call; it hands every disc large enough to see to the sink.
class DiscSink {
 public:
  virtual ~DiscSink() = default;
  // Once, before any other disc: the origin's own disc.
  virtual void OriginDisc(int origin, const ModelDisc& disc) = 0;
  // Every disc large enough to see, before the discs nested in it: the
  // disc of path[level], whose path from the origin is entries 1..level.
  virtual void Disc(const ProbePath& path, int level, const ModelDisc& disc) = 0;
};
