#include "desk/window_texts.h"

namespace kestrin::desk {

MessageBoxText ReadFailureBox(const jww::ReadResult& result) {
    MessageBoxText box{result.caption.empty() ? ApplicationTitle() : result.caption, {}};
    // The reader ends the messages of the object section with the Windows message box's line
    // break; every box here breaks lines at "\n" alone.
    box.text.reserve(result.message.size());
    for (std::size_t i = 0; i < result.message.size(); ++i) {
        if (result.message[i] == '\r' && i + 1 < result.message.size() && result.message[i + 1] == '\n') continue;
        box.text.push_back(result.message[i]);
    }
    return box;
}

std::string WriteFailureReason(const std::string& systemError, const std::string& input) {
    return systemError + "\n元のファイル：" + input;
}

}  // namespace kestrin::desk
