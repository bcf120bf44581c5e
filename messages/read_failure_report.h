// What a read failure's message box and the error report's tooltip say: the reader's message as
// users know it (ReadFailureMessage), then which file it was and, where the reading stopped
// inside the file, the section and the byte.
#pragma once

#include <string>

#include "jww/drawing_error.h"

namespace kestrin::messages {

// e.g. "データに不具合があります。\n\nファイル：/図面/plan.jww\n場所：オブジェクトデータ（先頭から 1,234 バイト）".
// `path` is the entry as listed.
std::string ReadFailureReport(const jww::DrawingError& error, const std::string& path);

// The section where the reading stopped ("ヘッダ", "オブジェクトデータ", "ブロック定義データ",
// "画像データ"); empty where the file was not read that far.
std::string ReadFailureSection(const jww::DrawingError& error);

}  // namespace kestrin::messages
