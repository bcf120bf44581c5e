#include "cli/layer_spec.h"

#include <optional>
#include <utility>
#include <vector>

#include "preset/layer_items.h"

namespace kestrin::cli {
namespace {

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> items;
    while (true) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

constexpr std::string_view kNotALayer = "is not a layer: write G:L or G:* with hexadecimal digits";
constexpr std::string_view kNotAnExemption =
    "is not an exemption: use hidden, display-only, editable, write, protected, protected-fixed or 0-5";

// "'ITEM' " and what is wrong with it.
std::string ItemProblem(std::string_view item, std::string_view problem) {
    std::string text = "'";
    text.append(item).append("' ").append(problem);
    return text;
}

// Marks the boxes of every item of the layer list; an error text, empty when every item is a layer.
std::string MarkLayers(std::string_view spec, SelectionBoxes& boxes) {
    for (std::string_view item : SplitAtCommas(spec)) {
        if (!preset::MarkLayerItem(item, boxes)) return ItemProblem(item, kNotALayer);
    }
    return {};
}

// Checks the option box of every item of the exemption list; an error text, empty when every
// item names an option.
std::string MarkExemptions(std::string_view list, SelectionBoxes& boxes) {
    for (std::string_view item : SplitAtCommas(list)) {
        const std::optional<ExcludeOption> option = preset::ExemptionOfName(item);
        if (!option) return ItemProblem(item, kNotAnExemption);
        boxes.option[*option] = true;
    }
    return {};
}

// Splits at the commas that no backslash escapes and undoes the escapes.
std::vector<std::string> SplitNameList(std::string_view list) {
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\\' && i + 1 < list.size() && (list[i + 1] == ',' || list[i + 1] == '\\')) {
            items.back().push_back(list[++i]);
        } else if (c == ',') {
            items.emplace_back();
        } else {
            items.back().push_back(c);
        }
    }
    return items;
}

}  // namespace

Result<std::vector<NamePattern>, std::string> ParseNamePatterns(std::string_view list) {
    std::vector<NamePattern> patterns;
    for (std::string& item : SplitNameList(list)) {
        NamePattern pattern(std::move(item));
        if (pattern.isEmpty()) {
            return Failure(ItemProblem(pattern.text(), "is no name: a name pattern needs a character other than white space"));
        }
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

Result<SelectionBoxes, std::string> ParseLayerSelection(std::string_view layers, std::string_view exempt) {
    SelectionBoxes boxes;
    std::string problem = layers.empty() ? std::string() : MarkLayers(layers, boxes);
    if (problem.empty() && !exempt.empty()) problem = MarkExemptions(exempt, boxes);
    if (!problem.empty()) return Failure(std::move(problem));
    return boxes;
}

}  // namespace kestrin::cli
