// Window core (no toolkit): the target list "List1" as the run sees it: its entries in run order,
// one sort rule for every window, each drawing listed once, and the highlighted row. A drawing
// found in a folder keeps its place in that folder's tree, so that the run writes it into the
// same tree. The windows show these rows as they are told; they never sort of their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "batch/output_path.h"

namespace kestrin::desk {

// The list's order, which is the run's: letters without regard to case (A–Z and their full-width
// forms), otherwise by code point; entries that differ only in case keep a fixed order, capitals
// first.
bool EntrySortsBefore(std::string_view a, std::string_view b);

// What makes two entries the same drawing: the path with "." and ".." steps resolved and, on
// Windows, without regard to case or the kind of separator, as its file systems read it.
std::string EntryIdentity(std::string_view entry);

// An entry just listed, at the row it took (the rows after it move down by one).
struct ListedEntry {
    std::size_t row;
    std::string entry;
    bool operator==(const ListedEntry&) const = default;
};

class TargetListModel {
public:
    const std::vector<std::string>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Lists each of `entries` in its sorted place, in their order; a drawing already listed (or
    // twice among them) is left out. The rows taken, in the order they were taken.
    std::vector<ListedEntry> add(const std::vector<std::string>& entries);
    // The same for drawings that may have been found in folders, each listed by its input path.
    std::vector<ListedEntry> addFound(const std::vector<batch::RunEntry>& entries);
    // The entries in list order as a run takes them, each with its place in the tree it was found
    // in (none for a drawing named itself).
    std::vector<batch::RunEntry> runEntries() const;
    void remove(std::size_t row);
    void clear();

    // The highlighted row moves with its entry as others are listed; a removed entry takes the
    // highlight with it.
    std::optional<std::size_t> highlighted() const { return highlighted_; }
    // False when nothing changes; a row past the end highlights nothing.
    bool highlight(std::optional<std::size_t> row);
    // Empty when no entry is highlighted.
    std::string highlightedEntry() const;

private:
    // Where an entry was found: the walked folder and the subfolders below it to the drawing.
    struct Place {
        std::string treeFolder;
        std::string walkedFolder;
    };

    std::vector<std::string> entries_;
    std::vector<Place> places_;  // beside entries_, row for row
    std::unordered_set<std::string> identities_;
    std::optional<std::size_t> highlighted_;
};

}  // namespace kestrin::desk
