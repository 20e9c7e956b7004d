#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The names of a source's nodes, numbered from 0 in the order they are
// added, for a source with far more nodes than a graph file: the names lie
// one after another in large blocks, each after its number and length, and
// an open-addressing table of their places finds them, so that a node costs
// its name and about 16 bytes, not a string and a heap block each.
class NameTable {
 public:
  NameTable();
  ~NameTable();
  NameTable(NameTable&& other) noexcept;
  NameTable& operator=(NameTable&& other) noexcept;

  // The node of that name, or -1.
  int Find(std::string_view name) const;
  // The node of that name, added when it is new; nullopt when the table
  // can hold no more.
  std::optional<int> Named(std::string_view name);
  // The nodes of many names, as Named gives them one after another, but
  // looked up side by side, so that the waits for memory overlap; false
  // when the table can hold no more.
  bool NamedAll(std::span<const std::string_view> names, std::span<int> nodes);

  std::size_t Count() const { return count_; }

  // Every name with its node, node by node.
  void ForEach(const std::function<void(int node, std::string_view name)>& each) const;

 private:
  struct Slot {
    std::uint32_t Tag;
    // One more than where the name's entry starts (its block and its offset
    // in it), so that the 0 of fresh pages is a free slot.
    std::uint32_t Place;
  };
  static constexpr unsigned BlockBits = 22;

  // Memory mapped for the table and the blocks, in large pages where the
  // system gives them: a name is looked up at a random place of tens of
  // megabytes, and small pages would cost a page-table walk each time.
  class Pages {
   public:
    Pages() = default;
    explicit Pages(std::size_t bytes);
    ~Pages();
    Pages(Pages&& other) noexcept;
    Pages& operator=(Pages&& other) noexcept;
    char* Bytes() const { return bytes_; }
    std::size_t Size() const { return size_; }

   private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
  };

  struct Entry {
    int Node;
    std::string_view Name;
    // The size of the whole entry.
    std::size_t Size;
  };
  Entry EntryAt(std::uint32_t place) const;
  std::size_t SlotOf(std::string_view name, std::size_t hash) const;
  std::optional<int> Named(std::string_view name, std::size_t hash);
  const char* EntryStart(std::uint32_t place) const;
  void Grow();
  std::optional<std::uint32_t> Store(int node, std::string_view name);

  Slot* Slots() const { return reinterpret_cast<Slot*>(slots_.Bytes()); }
  std::size_t SlotCount() const { return slots_.Size() / sizeof(Slot); }

  Pages slots_;
  std::size_t count_ = 0;
  struct Block {
    Pages Bytes;
    std::size_t Used = 0;
  };
  std::vector<Block> blocks_;
};
