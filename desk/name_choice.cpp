#include "desk/name_choice.h"

#include <algorithm>

#include "platform/name_folding.h"

namespace kestrin::desk {
namespace {

bool Contains(const std::vector<std::pair<std::string, std::string>>& checked, const std::string& folded) {
    return std::any_of(checked.begin(), checked.end(), [&](const auto& c) { return c.first == folded; });
}

}  // namespace

void NameChoice::setNames(const NameInventory& names) {
    rows_.clear();
    for (const NameRow* row : names.layerNames()) {
        NameChoiceRow shown;
        shown.folded = row->folded;
        shown.shown = row->spellings.front();
        for (std::size_t i = 0; i < row->spellings.size(); ++i) shown.spellings.append(i ? " | " : "").append(row->spellings[i]);
        shown.drawings = row->drawingCount();
        shown.objects = row->objects();
        shown.checked = Contains(checked_, row->folded);
        rows_.push_back(std::move(shown));
    }
}

void NameChoice::setCheckedPatterns(const std::vector<NamePattern>& patterns) {
    checked_.clear();
    for (const NamePattern& pattern : patterns) {
        if (!pattern.isEmpty() && !Contains(checked_, pattern.folded())) checked_.emplace_back(pattern.folded(), pattern.text());
    }
    for (NameChoiceRow& row : rows_) row.checked = Contains(checked_, row.folded);
}

std::vector<NameChoiceRow> NameChoice::rows(std::string_view filter) const {
    const std::string folded = platform::FoldName(filter);
    std::vector<NameChoiceRow> shown;
    for (const NameChoiceRow& row : rows_) {
        if (row.folded.find(folded) != std::string::npos) shown.push_back(row);
    }
    // A checked name that no drawing of the list has is still part of the selection: it is
    // listed, with no drawings, so that it can be seen and cleared.
    bool added = false;
    for (const auto& checked : checked_) {
        const std::string& name = checked.first;
        const std::string& text = checked.second;
        if (name.find(folded) == std::string::npos) continue;
        const bool listed =
            std::any_of(rows_.begin(), rows_.end(), [&](const NameChoiceRow& r) { return r.folded == name; });
        if (listed) continue;
        shown.push_back(NameChoiceRow{name, text, text, 0, 0, true});
        added = true;
    }
    if (added) {
        std::sort(shown.begin(), shown.end(),
                  [](const NameChoiceRow& a, const NameChoiceRow& b) { return a.folded < b.folded; });
    }
    return shown;
}

void NameChoice::setChecked(const std::string& folded, bool checked) {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const NameChoiceRow& r) { return r.folded == folded; });
    if (row == rows_.end()) {
        // A checked name no drawing has can only be cleared.
        if (!checked) std::erase_if(checked_, [&](const auto& c) { return c.first == folded; });
        return;
    }
    row->checked = checked;
    std::erase_if(checked_, [&](const auto& c) { return c.first == folded; });
    if (checked) checked_.emplace_back(folded, row->shown);
}

std::vector<NamePattern> NameChoice::checkedPatterns() const {
    // A name is written as the drawings spell it. One holding "*" or "?" matches a little more
    // than itself; layer names hardly ever hold them.
    std::vector<NamePattern> patterns;
    for (const auto& [folded, text] : checked_) patterns.emplace_back(text);
    return patterns;
}

std::array<bool, kLayerCount> NameChoice::layersSelectedIn(const JwwHeader& header) const {
    NameSelection names;
    names.layerPatterns = checkedPatterns();
    const LayerSelection selected = ResolveNames({}, names, header, {});
    std::array<bool, kLayerCount> layers{};
    for (int i = 0; i < kLayerCount; ++i) layers[i] = selected.selected[i] != 0;
    return layers;
}

}  // namespace kestrin::desk
