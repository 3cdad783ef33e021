// Cross-reference cells: an entry that others point at owns a shared cell holding its own
// address and hands out copies; it clears the cell when it dies, so a holder of a copy finds
// nothing from then on, whichever side goes first. GUI thread only.
#pragma once

#include <memory>

namespace TolVoder::Ui {

// A holder's copy of another entry's cell; empty when it holds no cell or the entry is gone.
template <class Entry>
class EntryRef {
 public:
  EntryRef() = default;

  Entry* Get() const { return m_cell ? *m_cell : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // Whether a cell is held at all (its entry may be gone).
  bool HasCell() const { return m_cell != nullptr; }
  // The same cell: a copy of one entry's handle.
  bool SameCell(const EntryRef& other) const { return m_cell == other.m_cell; }
  void Reset() { m_cell.reset(); }

 private:
  template <class>
  friend class SelfCell;
  explicit EntryRef(std::shared_ptr<Entry*> cell) : m_cell(std::move(cell)) {}

  std::shared_ptr<Entry*> m_cell;
};

// The cell an entry owns; the entry clears it first thing in its destructor. The cell is made
// when a copy is first asked for: most entries (key slots page by page) are never pointed at.
template <class Entry>
class SelfCell {
 public:
  explicit SelfCell(Entry* self) : m_self(self) {}
  SelfCell(const SelfCell&) = delete;
  SelfCell& operator=(const SelfCell&) = delete;
  ~SelfCell() { Clear(); }

  EntryRef<Entry> Handle() const {
    if (!m_cell) m_cell = std::make_shared<Entry*>(m_self);
    return EntryRef<Entry>(m_cell);
  }
  void Clear() {
    m_self = nullptr;
    if (m_cell) *m_cell = nullptr;
  }

 private:
  Entry* m_self;
  mutable std::shared_ptr<Entry*> m_cell;
};

}  // namespace TolVoder::Ui
