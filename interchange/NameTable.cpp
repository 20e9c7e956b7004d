/*
 * Numbers distinct names from 0 upwards and finds them again by hash. Store appends each new name
 * to the last mapped block, and a hash slot keeps the entry's place with the upper half of the
 * hash. SlotOf does the probing for Find and Named alike, and EntryAt turns a place back into a
 * number and a name. Entries never move once stored, so growing the table rebuilds only the slots,
 * and ForEach walks the blocks without them.
 */
#include "interchange/NameTable.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

constexpr std::size_t NumberBytes = sizeof(std::int32_t);

// A length in 7-bit groups, the lowest first, each but the last with its
// high bit set: one byte for any name shorter than 128.
std::size_t PutLength(char* at, std::size_t length) {
  std::size_t used = 0;
  // 300 becomes the bytes 0xAC 0x02: its low seven bits, 44, with the high bit set, then 2. The
  // body runs before the test, so length 0 still takes one byte.
  do {
    auto byte = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    if (length > 0) byte |= 0x80;
    at[used++] = static_cast<char>(byte);
  } while (length > 0);
  return used;
}

// Must agree with PutLength for every length, since Store makes room by this count and then writes
// by the other: 127 gives 1, 128 gives 2.
std::size_t LengthBytes(std::size_t length) {
  std::size_t used = 1;
  while (length >>= 7) ++used;
  return used;
}

}  // namespace

NameTable::Pages::Pages(std::size_t bytes) {
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  // Only advice: the result is ignored, as the mapping works with small pages too.
  madvise(mapped, bytes, MADV_HUGEPAGE);
  bytes_ = static_cast<char*>(mapped);
  size_ = bytes;
}

NameTable::Pages::~Pages() {
  if (bytes_) munmap(bytes_, size_);
}

NameTable::Pages::Pages(Pages&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

// The swap leaves the old mapping with other, whose destructor unmaps it.
NameTable::Pages& NameTable::Pages::operator=(Pages&& other) noexcept {
  std::swap(bytes_, other.bytes_);
  std::swap(size_, other.size_);
  return *this;
}

NameTable::NameTable() : slots_(1024 * sizeof(Slot)) {}
NameTable::~NameTable() = default;
NameTable::NameTable(NameTable&&) noexcept = default;
NameTable& NameTable::operator=(NameTable&&) noexcept = default;

const char* NameTable::EntryStart(std::uint32_t place) const {
  return blocks_[place >> BlockBits].Bytes.Bytes() + (place & ((1u << BlockBits) - 1));
}

NameTable::Entry NameTable::EntryAt(std::uint32_t place) const {
  const char* at = EntryStart(place);
  std::int32_t node = 0;
  // Entries are packed without padding, so the number may be unaligned and is copied out.
  std::memcpy(&node, at, NumberBytes);
  std::size_t length = 0;
  std::size_t used = NumberBytes;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(at[used++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  // The view points into the mapped block, which stays put even when blocks_ reallocates.
  return {node, std::string_view(at + used, length), used + length};
}

// Gives the slot that holds the name, or else the free slot where it belongs. The mask needs a
// power of two, which doubling from 1024 keeps, and the loop ends on an unknown name only because
// Named leaves slots free.
std::size_t NameTable::SlotOf(std::string_view name, std::size_t hash) const {
  const Slot* slots = Slots();
  const std::size_t mask = SlotCount() - 1;
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (slot.Place == 0) return at;
    // The low bits of the hash choose the slot and the high ones form the tag, so a differing tag
    // rules a name out without reading its entry.
    if (slot.Tag == tag && EntryAt(slot.Place - 1).Name == name) return at;
  }
}

void NameTable::Grow() {
  // The larger table is mapped before the old one is taken out, so a failed mapping leaves slots_
  // as it was.
  const Pages old = std::exchange(slots_, Pages(slots_.Size() * 2));
  const Slot* from = reinterpret_cast<const Slot*>(old.Bytes());
  Slot* slots = Slots();
  const std::size_t mask = SlotCount() - 1;
  for (std::size_t i = 0; i < old.Size() / sizeof(Slot); ++i) {
    const Slot& slot = from[i];
    if (slot.Place == 0) continue;
    // A slot lacks the low half of the hash that sets its position, so the name is hashed again.
    const std::size_t hash = std::hash<std::string_view>{}(EntryAt(slot.Place - 1).Name);
    std::size_t at = hash & mask;
    while (slots[at].Place != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
}

std::optional<std::uint32_t> NameTable::Store(int node, std::string_view name) {
  const std::size_t size = NumberBytes + LengthBytes(name.size()) + name.size();
  constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;
  if (blocks_.empty() || blocks_.back().Bytes.Size() - blocks_.back().Used < size) {
    // A place holds the block's number in the bits above the offset.
    if (blocks_.size() >= (std::size_t{1} << (32 - BlockBits)) - 1) return std::nullopt;
    // A name longer than a block has a block of its own.
    const std::size_t bytes = std::max(BlockSize, size);
    blocks_.push_back({Pages(bytes), 0});
  }
  Block& block = blocks_.back();
  char* at = block.Bytes.Bytes() + block.Used;
  // Offset 10 in block 2 gives (2 << 22) | 10 = 8388618. An oversized entry fills its own block
  // from offset 0, so every start fits in the 22 bits.
  const auto place = static_cast<std::uint32_t>(((blocks_.size() - 1) << BlockBits) | block.Used);
  const auto number = static_cast<std::int32_t>(node);
  std::memcpy(at, &number, NumberBytes);
  const std::size_t used = NumberBytes + PutLength(at + NumberBytes, name.size());
  std::memcpy(at + used, name.data(), name.size());
  block.Used += size;
  return place;
}

int NameTable::Find(std::string_view name) const {
  const Slot& slot = Slots()[SlotOf(name, std::hash<std::string_view>{}(name))];
  return slot.Place == 0 ? -1 : EntryAt(slot.Place - 1).Node;
}

std::optional<int> NameTable::Named(std::string_view name) {
  return Named(name, std::hash<std::string_view>{}(name));
}

std::optional<int> NameTable::Named(std::string_view name, std::size_t hash) {
  std::size_t at = SlotOf(name, hash);
  if (Slots()[at].Place != 0) return EntryAt(Slots()[at].Place - 1).Node;
  if (count_ >= static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const auto node = static_cast<int>(count_);
  const std::optional<std::uint32_t> place = Store(node, name);
  if (!place) return std::nullopt;
  ++count_;
  // At most half full, so that probes stay short.
  if (2 * count_ > SlotCount()) {
    // The new entry has no slot yet, so Grow does not place it, and the slot found before belongs
    // to the old table. With 1024 slots this first happens at the 513th name.
    Grow();
    at = SlotOf(name, hash);
  }
  Slots()[at] = {static_cast<std::uint32_t>(hash >> 32), *place + 1};
  return node;
}

bool NameTable::NamedAll(std::span<const std::string_view> names, std::span<int> nodes) {
  // A name's slot is fetched this many names ahead, and the entry that its
  // slot points to half as many.
  constexpr std::size_t Ahead = 16;
  std::vector<std::size_t> hashes(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    hashes[i] = std::hash<std::string_view>{}(names[i]);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Taken anew for each name, since Named may have grown the table.
    const std::size_t mask = SlotCount() - 1;
    if (i + Ahead < names.size()) __builtin_prefetch(&Slots()[hashes[i + Ahead] & mask]);
    if (i + Ahead / 2 < names.size()) {
      const std::size_t hash = hashes[i + Ahead / 2];
      const Slot& slot = Slots()[hash & mask];
      // This look is only a hint for the prefetch; Named probes again, so a name repeated within
      // the batch still gets one node.
      if (slot.Place != 0 && slot.Tag == static_cast<std::uint32_t>(hash >> 32)) {
        __builtin_prefetch(EntryStart(slot.Place - 1));
      }
    }
    const std::optional<int> node = Named(names[i], hashes[i]);
    // The names before this one stay in the table, with their nodes filled in.
    if (!node) return false;
    nodes[i] = *node;
  }
  return true;
}

void NameTable::ForEach(const std::function<void(int, std::string_view)>& each) const {
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    // Used ends the walk, as the tail of a block may be empty. Store only appends, so the nodes
    // come in rising order.
    for (std::size_t offset = 0; offset < blocks_[b].Used;) {
      const Entry entry = EntryAt(static_cast<std::uint32_t>((b << BlockBits) | offset));
      each(entry.Node, entry.Name);
      offset += entry.Size;
    }
  }
}
