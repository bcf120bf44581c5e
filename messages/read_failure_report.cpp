/*
 * Extends the short message of ReadFailureMessage with the file's path and, for failures inside
 * the file, the place. ReadFailureSection decides whether there is a place line at all: an empty
 * section name suppresses it, and the offset with it.
 */
#include "messages/read_failure_report.h"

#include "messages/preview_texts.h"
#include "messages/read_failure.h"

namespace kestrin::messages {

std::string ReadFailureSection(const jww::DrawingError& error) {
    using jww::DrawingFailure;
    switch (error.what) {
        case DrawingFailure::header: return "ヘッダ";
        case DrawingFailure::objectList:
        case DrawingFailure::unknownObjectClass: return "オブジェクトデータ";
        case DrawingFailure::blockDefinitions:
        case DrawingFailure::unknownBlockClass: return "ブロック定義データ";
        case DrawingFailure::imageSection:
        case DrawingFailure::damagedImage: return "画像データ";
        case DrawingFailure::notADrawing:
        case DrawingFailure::fileNotFound:
        case DrawingFailure::readOnly:
        case DrawingFailure::unsupportedVersion:
        case DrawingFailure::cannotOpen:
        // For these failures the offset is not shown, because ReadFailureReport takes the empty
        // name as having no place to tell.
        case DrawingFailure::cannotWrite: return {};
    }
    return {};
}

std::string ReadFailureReport(const jww::DrawingError& error, const std::string& path) {
    std::string text = ReadFailureMessage(error) + "\n\nファイル：" + path;
    const std::string section = ReadFailureSection(error);
    // The offset as a binary editor shows it: the bytes before the place, from the file's start.
    if (!section.empty()) {
        // The offset is printed as it stands, so 0 stays 0 here although ReadFailureCode raises it
        // to 1.
        text += "\n場所：" + section + "（先頭から " + GroupedCount(static_cast<std::int64_t>(error.offset)) + " バイト）";
    }
    return text;
}

}  // namespace kestrin::messages
