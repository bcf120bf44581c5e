// What the user is told when a drawing cannot be read: the message box's title and text, and
// the read's result code, exactly as users know them.
#pragma once

#include <cstdint>
#include <string>

#include "jww/drawing_error.h"

namespace kestrin::messages {

// "JwwDataRead" for a file that is missing, is no drawing, cannot be opened, has an unsupported
// version or a damaged header; the application's title for a damaged object, block or image
// section.
std::string ReadFailureTitle(const jww::DrawingError& error);

// The message box's text, e.g. "Ｊｗｗ形式のファイルではありません" or
// "画像データに不具合があります。（photo.jpg.gz）". A write failure gives WriteFailureMessage.
std::string ReadFailureMessage(const jww::DrawingError& error);

// The read's result code: -1 not a drawing (or a file that is missing or cannot be opened), -2 an unsupported
// version, -3 a damaged object, block or image section, and for a damaged header the file
// position where its reading failed (at least 1).
std::int32_t ReadFailureCode(const jww::DrawingError& error);

// Why a file could not be opened or written, in the user's words: "フォルダです",
// "ディスクの空き領域が不足しています", ...; the system's number where no words fit.
std::string FileCauseText(platform::FileCause cause, int systemCode);

}  // namespace kestrin::messages
