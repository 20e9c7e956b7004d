#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/FileDescriptor.h"
#include "platform/system/Result.h"

// An arc as read, before repeated arcs are added up: its ends, its weight,
// the line it was read on, and its number in the order of reading.
struct SpilledArc {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  std::uint32_t Line = 0;
  std::uint32_t Order = 0;
  double Weight = 0;
};

// The arcs of a source too large to hold, kept in a temporary file that no
// name reaches (it is unlinked at once) rather than in memory: they are
// sorted by their source node into buckets as they come, so that the arcs
// of one node are read back from one bucket, a small part of the file.
class ArcSpill {
 public:
  static constexpr std::size_t Buckets = 256;

  // A spill in the folder of TMPDIR, else /tmp.
  static Result<ArcSpill> Open();

  Result<void> Add(const SpilledArc& arc);
  // After the last arc, before any is read back.
  Result<void> Finish();

  static std::size_t BucketOf(std::uint32_t node) { return node % Buckets; }
  // How many arcs the bucket holds.
  std::size_t Size(std::size_t bucket) const;
  // The arcs of a bucket, in the order they were added.
  Result<void> ForEach(std::size_t bucket,
                       const std::function<void(const SpilledArc&)>& each) const;

 private:
  explicit ArcSpill(int fd);

  struct Chunk {
    std::uint64_t Offset;
    std::uint32_t Count;
  };
  struct Bucket {
    std::vector<SpilledArc> Pending;
    std::vector<Chunk> Written;
    std::size_t Size = 0;
  };
  Result<void> Write(Bucket& bucket);

  std::unique_ptr<FileDescriptor> file_;
  std::string folder_;
  std::uint64_t end_ = 0;
  std::vector<Bucket> buckets_;
};
