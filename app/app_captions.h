// The texts the window and its message boxes share: the main window's caption, which titles its
// own message boxes, and the application's title for the reader's messages that name no caption.
#pragma once

#include <QString>

namespace kestrin::app {

// The blank before "ver" is the ideographic space U+3000.
inline QString MainCaption() { return QStringLiteral(u"Kestrin(Jw_cad for windows only)\u3000ver 1.0.0.3"); }
inline QString ApplicationTitle() { return QStringLiteral("Kestrin"); }

inline QString FileDialogTitle() { return QStringLiteral(u"jwwファイルの選択"); }
// One entry whose pattern matches every name that ends in jww, in any case.
inline QString FileDialogFilter() { return QStringLiteral(u"jwwファイル (*jww)"); }

inline QString CompletionQuestion() {
    return QStringLiteral(u"正常に処理できました。") + QStringLiteral(u"もう一度実行しますか？。");
}

}  // namespace kestrin::app
