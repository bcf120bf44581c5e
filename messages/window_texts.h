// The window's captions and fixed texts (UTF-8), for every front-end that shows the window: the
// main window's caption, which also titles its own message boxes, the application's title for
// the reader's messages that name no title of their own, the file dialog and the question a run
// ends with.
#pragma once

#include <cstddef>
#include <string>

#include "kestrin/version.h"

namespace kestrin::messages {

// The blank before "ver" is the ideographic space U+3000.
inline std::string MainCaption() { return std::string("Kestrin(Jw_cad for windows only)\u3000ver ") + kVersion; }
inline std::string ApplicationTitle() { return "Kestrin"; }

inline std::string FileDialogTitle() { return "jwwファイルの選択"; }
// One entry whose pattern matches every name that ends in jww, in any case.
inline std::string FileDialogFilter() { return "jwwファイル (*jww)"; }

// Beside the output folder's path when a typed folder was not found; `typed` as it was typed.
inline std::string FolderNotFoundNote(const std::string& typed) { return "フォルダが見つかりません：" + typed; }

// Shown by Windows beside the program when the user shuts down or signs out during a run.
inline std::string ShutdownDuringRunReason() { return "図面を書き込んでいます。終わるまでお待ちください。"; }

inline std::string CompletionQuestion() { return "正常に処理できました。もう一度実行しますか？。"; }

// "ALL クリア" over a long list asks this first; `count` entries would go.
inline std::string ClearAllQuestion(std::size_t count) {
    return "対象ファイル " + std::to_string(count) + " 件をすべて一覧から外しますか？";
}

// The check box under a read failure's message during a run: ticked, the rest of the run shows
// no more such boxes (the drawings are still listed in the error report); the next run asks again.
inline std::string StopShowingReadFailuresCaption() { return "この実行では、以降の読込みエラーを表示しない"; }

}  // namespace kestrin::messages
