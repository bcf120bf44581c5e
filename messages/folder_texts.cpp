#include "messages/folder_texts.h"

namespace kestrin::messages {

std::string FolderNeedsRecursiveMessage(const std::string& folder) {
    return "フォルダが指定されています。フォルダとその下のフォルダの図面を処理するには -r（--recursive）を付けてください。\n" +
           folder;
}

std::string UnreadableFolderMessage(const std::string& folder, const std::string& detail) {
    return "フォルダを読み込めません（" + detail + "）。\n" + folder;
}

}  // namespace kestrin::messages
