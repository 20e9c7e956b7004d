/*
 * Collects arcs in one buffer per bucket and appends each full buffer as a chunk to one shared
 * temporary file, noting the chunk's offset and count. The calls go Open, Add for the arcs,
 * Finish, then ForEach, which reads a bucket's chunks back in the order they were written. ForEach
 * looks at written chunks only, so arcs still pending before Finish would be missed.
 */
#include "interchange/ArcSpill.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/system/WriteAll.h"

namespace {

// Arcs written at a time for each bucket: 16 KiB.
constexpr std::size_t ChunkArcs = (std::size_t{16} << 10) / sizeof(SpilledArc);

// What went wrong with the temporary file, for messages.
std::string TemporaryFile(std::string_view folder, std::string_view why) {
  std::string line = "a temporary file in ";
  line += folder;
  line += ": ";
  line += why;
  return line;
}

}  // namespace

ArcSpill::ArcSpill(int fd) : file_(std::make_unique<FileDescriptor>(fd)), buckets_(Buckets) {}

Result<ArcSpill> ArcSpill::Open() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder && *folder ? folder : "/tmp";
  path += "/treemap-arcs-XXXXXX";
  // mkstemp replaces the X's in path itself, so unlink below gets the real name.
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    return Failure{0, TemporaryFile(path.substr(0, path.rfind('/')), std::strerror(errno))};
  }
  // The open descriptor keeps the file alive; the system frees its space once that is closed, even
  // after a crash.
  unlink(path.c_str());
  ArcSpill spill(fd);
  spill.folder_ = path.substr(0, path.rfind('/'));
  return spill;
}

Result<void> ArcSpill::Write(Bucket& bucket) {
  if (bucket.Pending.empty()) return {};
  const std::size_t bytes = bucket.Pending.size() * sizeof(SpilledArc);
  if (Result<void> written = WriteAll(file_->Get(), bucket.Pending.data(), bytes); !written) {
    return Failure{0, TemporaryFile(folder_, written.Error().Reason)};
  }
  // Chunks of different buckets follow one another in the file, so end_ is where this one began.
  bucket.Written.push_back({end_, static_cast<std::uint32_t>(bucket.Pending.size())});
  end_ += bytes;
  bucket.Pending.clear();
  return {};
}

Result<void> ArcSpill::Add(const SpilledArc& arc) {
  Bucket& bucket = buckets_[BucketOf(arc.From)];
  // Reserved once: clear() in Write keeps the capacity for the next chunk.
  if (bucket.Pending.empty()) bucket.Pending.reserve(ChunkArcs);
  bucket.Pending.push_back(arc);
  ++bucket.Size;
  if (bucket.Pending.size() == ChunkArcs) return Write(bucket);
  return {};
}

Result<void> ArcSpill::Finish() {
  for (Bucket& bucket : buckets_) {
    if (Result<void> written = Write(bucket); !written) return written;
    // Gives the buffers' memory back before the reading starts.
    bucket.Pending.shrink_to_fit();
  }
  return {};
}

std::size_t ArcSpill::Size(std::size_t bucket) const { return buckets_[bucket].Size; }

Result<void> ArcSpill::ForEach(std::size_t bucket,
                               const std::function<void(const SpilledArc&)>& each) const {
  std::vector<SpilledArc> chunk(ChunkArcs);
  for (const Chunk& written : buckets_[bucket].Written) {
    const std::size_t bytes = written.Count * sizeof(SpilledArc);
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so it goes on from done until the chunk is whole.
    while (done < bytes) {
      const ssize_t n = pread(file_->Get(), reinterpret_cast<char*>(chunk.data()) + done,
                              bytes - done, static_cast<off_t>(written.Offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        return Failure{0, TemporaryFile(folder_, n < 0 ? std::strerror(errno) : "it ended early")};
      }
      done += static_cast<std::size_t>(n);
    }
    // Count is at most ChunkArcs, because Add writes a bucket as soon as it reaches that size.
    for (std::size_t i = 0; i < written.Count; ++i) each(chunk[i]);
  }
  return {};
}
