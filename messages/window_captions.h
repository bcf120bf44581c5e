// The captions of the windows' controls (UTF-8), by the object names users and tests know the
// controls by, for every front-end: the main window's labels, buttons (with their access keys),
// frames and check boxes, the layer grid's boxes and the error report's. A front-end places the
// controls; what they say comes from here.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::messages {

// The caption of the main window's control `controlName` ("Command1" → "ファイル選択(&F)",
// "Check1" → "別名保存"); empty for a control that shows no caption of its own (List1, Frame4,
// Text13, an unknown name).
std::string MainControlCaption(std::string_view controlName);

// The layer grid: a group's box "0 Group" .. "F Group", a layer's box "0" .. "F".
std::string GroupBoxCaption(int layerGroup);
std::string LayerBoxCaption(int layer);
// The option boxes "非表示レイヤは除外" .. "表示状態固定プロテクトレイヤは除外", `option` in the
// order of ExcludeOption.
std::string ExcludeOptionCaption(int option);

// The error report's controls: "Label1", "Label2", "Command1".
std::string ErrorReportControlCaption(std::string_view controlName);
// Its title until the first report names it by the main window's caption: a blank, so that the
// title bar shows no stale text.
inline std::string ErrorReportFirstTitle() { return " "; }

}  // namespace kestrin::messages
