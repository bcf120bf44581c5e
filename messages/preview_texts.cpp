/*
 * Builds the preview window's title, status line and hidden-layer lines as fresh UTF-8 strings
 * from the arguments alone. Counts pass through GroupedCount, which the run summary and the read
 * failure report use too. For hidden layers, LayerList turns indexes into group-layer pairs,
 * HiddenLayersListing puts the captions round two such lists, and the public functions call it
 * with different limits to get longer or shorter forms.
 */
#include "messages/preview_texts.h"

#include <algorithm>

#include "messages/window_texts.h"
#include "model/layer_address.h"

namespace kestrin::messages {
namespace {

// At most this many layers are named on the hidden-layers line; the rest are counted. The
// shorter forms of the line name fewer.
constexpr std::size_t kListedLayers = 16;
// Kept in descending order, because HiddenLayersTexts walks it front to back and must give its
// forms longest first.
constexpr std::size_t kShorterListings[] = {8, 4, 2, 1};

// The mask keeps the index within the sixteen digits whatever the int is; 10 gives 'A'.
char Digit(int value) { return "0123456789ABCDEF"[value & 15]; }

// "0-6, 1-4" for `layers`, then " ほか N" for those past `listed`.
std::string LayerList(const std::vector<int>& layers, std::size_t listed) {
    std::string text;
    for (std::size_t i = 0; i < layers.size() && i < listed; ++i) {
        const LayerAddress layer = LayerAddress::AtIndex(layers[i]);
        if (i > 0) text += ", ";
        text += Digit(layer.layerGroup);
        text += '-';
        text += Digit(layer.layer);
    }
    // With 20 layers and a limit of 16, sixteen pairs are written and " ほか 4" follows.
    if (layers.size() > listed) text += " ほか " + std::to_string(layers.size() - listed);
    return text;
}

// The limit applies to each list separately, so one line can name up to twice `listed` layers. A
// part whose list is empty is left out along with its caption.
std::string HiddenLayersListing(const std::vector<int>& hidden, const std::vector<int>& inHiddenGroup,
                                std::size_t listed) {
    std::string text;
    if (!hidden.empty()) {
        text = "非表示レイヤは薄く表示：" + LayerList(hidden, listed) + "（「非表示レイヤは除外」で除外）";
    }
    if (!inHiddenGroup.empty()) {
        if (!text.empty()) text += "　";
        text += "非表示グループのレイヤはやや薄く表示：" + LayerList(inHiddenGroup, listed) +
                "（「非表示レイヤは除外」では除外されません）";
    }
    return text;
}

}  // namespace

std::string PreviewWindowTitle() { return "プレビュー - " + MainCaption(); }

std::string PreviewReadFailureText(const std::string& message) {
    std::string text = "読み込めません：" + message;
    // Replacing byte by byte cannot damage the Japanese text: in UTF-8 a newline byte never occurs
    // inside a multi-byte character.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

std::string GroupedCount(std::int64_t count) {
    // The magnitude is taken in unsigned arithmetic because negating the smallest int64 would
    // overflow, while 0 minus its unsigned value wraps to exactly 2^63.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string digits = std::to_string(magnitude);
    // Working from the right keeps the positions still to come valid after each insertion: 1234567
    // becomes 1234,567 at 4, then 1,234,567 at 1. The index is signed because a two-digit number
    // starts at -1, and stopping at 0 keeps 123 from getting a leading comma.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return count < 0 ? "-" + digits : digits;
}

std::string PreviewStatusText(std::int64_t total, std::optional<std::int64_t> deleted, bool resultOnly,
                              const std::string& refusal) {
    std::string text;
    // No value means that no layer is marked; a value of 0 is a real count and goes on to one of
    // the counting forms.
    if (!deleted) {
        text = "オブジェクト " + GroupedCount(total) + "　削除するレイヤが指定されていません";
    } else if (resultOnly) {
        text = "書き込まれるオブジェクト " + GroupedCount(total - *deleted) + " / " + GroupedCount(total) + "（削除 " +
               GroupedCount(*deleted) + "）";
    } else {
        text = "削除されるオブジェクト " + GroupedCount(*deleted) + " / " + GroupedCount(total) + "（橙色）";
    }
    if (!refusal.empty()) text += "　※ " + refusal;
    return text;
}

std::string HiddenLayersText(const std::vector<int>& hidden, const std::vector<int>& inHiddenGroup) {
    if (hidden.empty() && inHiddenGroup.empty()) return "非表示のレイヤはありません";
    return HiddenLayersListing(hidden, inHiddenGroup, kListedLayers);
}

std::vector<std::string> HiddenLayersTexts(const std::vector<int>& hidden, const std::vector<int>& inHiddenGroup) {
    std::vector<std::string> forms{HiddenLayersText(hidden, inHiddenGroup)};
    if (hidden.empty() && inHiddenGroup.empty()) return forms;
    const std::size_t longest = std::max(hidden.size(), inHiddenGroup.size());
    for (const std::size_t listed : kShorterListings) {
        // A shorter form is added only if it cuts the longer list below what the whole line names.
        // With 5 layers the limits 4, 2 and 1 qualify; with a single layer none does, and the
        // counts follow directly.
        if (listed < std::min(longest, kListedLayers)) forms.push_back(HiddenLayersListing(hidden, inHiddenGroup, listed));
    }
    // The counts alone, with the shades they are drawn in.
    std::string counts;
    if (!hidden.empty()) counts = "非表示レイヤ " + std::to_string(hidden.size()) + "（薄く表示）";
    if (!inHiddenGroup.empty()) {
        if (!counts.empty()) counts += "　";
        counts += "非表示グループのレイヤ " + std::to_string(inHiddenGroup.size()) + "（やや薄く表示）";
    }
    // The early return above leaves at least one list filled here, so this last form is not empty.
    forms.push_back(counts);
    return forms;
}

}  // namespace kestrin::messages
