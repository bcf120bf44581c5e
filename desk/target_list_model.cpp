/*
 * Keeps the target entries sorted and free of duplicates, with the highlight staying on its entry
 * as rows move. Entries and their places are parallel vectors that must change together at the
 * same row, while a set of identities decides whether an entry is already listed. Order and
 * identity are separate rules: sorting ignores case first, whereas identity depends on the
 * platform.
 */
#include "desk/target_list_model.h"

#include <algorithm>
#include <filesystem>

#include "platform/file_access.h"

namespace kestrin::desk {
namespace {

// The code point at `at` in UTF-8 text, and how many bytes it takes; a byte that starts no
// character stands for itself.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below within bounds.
    if (at + length > text.size()) length = 1;
    if (length == 1) return byte;
    // The shift leaves just the lead byte's value bits. For E3 81 82 the mask is 0F, giving 3,
    // then C1, then U+3042.
    char32_t value = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return value;
}

char32_t FoldedCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    if (c >= U'Ａ' && c <= U'Ｚ') return c - U'Ａ' + U'ａ';
    return c;
}

}  // namespace

bool EntrySortsBefore(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t lengthA = 0, lengthB = 0;
        const char32_t x = FoldedCase(CodePointAt(a, i, lengthA));
        const char32_t y = FoldedCase(CodePointAt(b, j, lengthB));
        if (x != y) return x < y;
        i += lengthA;
        j += lengthB;
    }
    // With one text used up, the shorter sorts first.
    if (i < a.size() || j < b.size()) return j < b.size();
    // Texts equal but for case still need a fixed order: "A" comes before "a".
    return a < b;  // UTF-8 byte order is code-point order
}

std::string EntryIdentity(std::string_view entry) {
    std::filesystem::path path = platform::PathFromUtf8(entry).lexically_normal();
#ifdef _WIN32
    path.make_preferred();
    std::string identity = platform::PathToUtf8(path);
    std::string folded;
    for (std::size_t at = 0; at < identity.size();) {
        std::size_t length = 0;
        const char32_t c = CodePointAt(identity, at, length);
        // Only ASCII letters are folded here, so full-width letters that differ in case stay
        // distinct entries although they sort as equal at first.
        if (c < 0x80) {
            folded += static_cast<char>(FoldedCase(c));
        } else {
            folded.append(identity, at, length);
        }
        at += length;
    }
    return folded;
#else
    return platform::PathToUtf8(path);
#endif
}

std::vector<ListedEntry> TargetListModel::add(const std::vector<std::string>& entries) {
    return addFound(batch::NamedEntries(entries));
}

std::vector<ListedEntry> TargetListModel::addFound(const std::vector<batch::RunEntry>& entries) {
    std::vector<ListedEntry> listed;
    for (const batch::RunEntry& entry : entries) {
        // The set also catches repeats within the same call.
        if (!identities_.insert(EntryIdentity(entry.input)).second) continue;
        const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry.input,
                                            [](const std::string& a, const std::string& b) { return EntrySortsBefore(a, b); });
        // The row is taken before the insertion, which may invalidate the iterator.
        const auto row = static_cast<std::size_t>(place - entries_.begin());
        entries_.insert(place, entry.input);
        places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(row), Place{entry.treeFolder, entry.walkedFolder});
        if (highlighted_ && *highlighted_ >= row) ++*highlighted_;
        // Each row is the one at the moment of insertion, so a caller must apply them in order.
        // Adding c and then a to a list holding b reports rows 1 and 0, though c ends up at row 2.
        listed.push_back({row, entry.input});
    }
    return listed;
}

std::vector<batch::RunEntry> TargetListModel::runEntries() const {
    std::vector<batch::RunEntry> run;
    run.reserve(entries_.size());
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        run.push_back({entries_[row], places_[row].treeFolder, places_[row].walkedFolder});
    }
    return run;
}

void TargetListModel::remove(std::size_t row) {
    if (row >= entries_.size()) return;
    // The identity is derived from the entry's text, so it has to go before the entry does;
    // afterwards the same file can be added again.
    identities_.erase(EntryIdentity(entries_[row]));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
    places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(row));
    if (highlighted_ == row) {
        highlighted_.reset();
    } else if (highlighted_ && *highlighted_ > row) {
        --*highlighted_;
    }
}

void TargetListModel::clear() {
    entries_.clear();
    places_.clear();
    identities_.clear();
    highlighted_.reset();
}

bool TargetListModel::highlight(std::optional<std::size_t> row) {
    // A row past the end counts as no highlight, which keeps the stored index valid for
    // highlightedEntry.
    if (row && *row >= entries_.size()) row.reset();
    if (row == highlighted_) return false;
    highlighted_ = row;
    return true;
}

std::string TargetListModel::highlightedEntry() const { return highlighted_ ? entries_[*highlighted_] : std::string(); }

}  // namespace kestrin::desk
