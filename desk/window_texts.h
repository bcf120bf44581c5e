// Window core (no toolkit): the texts the main window and its boxes show, in UTF-8: the main
// window's caption, which titles its own message boxes, the application's title for the reader's
// messages that name no caption, the file dialog's, the completion question, and the message box
// and the error report's tooltips made from a run's failures.
#pragma once

#include <string>

#include "jww/jww_file.h"

namespace kestrin::desk {

// The blank before "ver" is the ideographic space U+3000.
inline std::string MainCaption() { return "Kestrin(Jw_cad for windows only)\u3000ver 1.0.0.3"; }
inline std::string ApplicationTitle() { return "Kestrin"; }

inline std::string FileDialogTitle() { return "jwwファイルの選択"; }
// One entry whose pattern matches every name that ends in jww, in any case.
inline std::string FileDialogFilter() { return "jwwファイル (*jww)"; }

inline std::string CompletionQuestion() { return "正常に処理できました。もう一度実行しますか？。"; }

struct MessageBoxText {
    std::string title;
    std::string text;
};

// The box a drawing that cannot be read shows: the reader's caption (the application's title
// where it names none) and its message, lines broken at "\n" alone.
MessageBoxText ReadFailureBox(const jww::ReadResult& result);

// The error report's tooltip of an output that could not be written: the system's words, then
// the entry it was made from.
std::string WriteFailureReason(const std::string& systemError, const std::string& input);

}  // namespace kestrin::desk
