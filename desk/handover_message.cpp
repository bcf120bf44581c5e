/*
 * Builds and reads the byte messages that carry names between two copies of the program.
 * EncodeHandover fills messages up to the size limit, and HandoverMessageReader takes the bytes
 * back in pieces, keeping an unfinished field in `field_` between calls. Once its state is
 * complete or refused, further bytes change nothing.
 */
#include "desk/handover_message.h"

namespace kestrin::desk {
namespace {

// The length is given because a view made from the bare literal would end before its NUL: 18
// characters and the NUL make 19.
constexpr std::string_view kTag("kestrin-handover/1\0", 19);
constexpr std::string_view kReceipt("kestrin-taken/1\0", 16);
constexpr std::size_t kEndLength = 1;  // the empty field

}  // namespace

std::string_view HandoverTag() { return kTag; }
std::string_view HandoverReceipt() { return kReceipt; }

std::vector<std::string> EncodeHandover(const std::vector<std::string>& names) {
    std::vector<std::string> messages;
    std::string message(kTag);
    bool carriesNames = false;
    for (const std::string& name : names) {
        if (name.empty() || name.find('\0') != std::string::npos) continue;
        const std::size_t field = name.size() + 1;
        // A name must fit beside the tag and the end: 1048576 - 19 - 1 leaves 1048556 bytes,
        // 1048555 for the name and one for its NUL.
        if (kTag.size() + field + kEndLength > kHandoverMessageLimit) continue;
        if (message.size() + field + kEndLength > kHandoverMessageLimit) {
            message.push_back('\0');
            messages.push_back(std::move(message));
            message.assign(kTag);
        }
        message += name;
        message.push_back('\0');
        carriesNames = true;
    }
    // With no usable name one message of 20 bytes still goes out: the tag and the empty field.
    if (carriesNames || messages.empty()) {
        message.push_back('\0');
        messages.push_back(std::move(message));
    }
    return messages;
}

HandoverMessageReader::State HandoverMessageReader::take(std::string_view bytes) {
    while (state_ == State::incomplete && !bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        const std::size_t piece = end == std::string_view::npos ? bytes.size() : end + 1;
        if (received_ + piece > kHandoverMessageLimit) {
            state_ = State::refused;
            break;
        }
        received_ += piece;
        field_.append(bytes.substr(0, end == std::string_view::npos ? piece : end));
        bytes.remove_prefix(piece);
        // A stranger is turned away at its first bytes, not after a megabyte.
        if (!tagRead_ && kTag.substr(0, field_.size()) != field_) {
            state_ = State::refused;
            break;
        }
        if (end == std::string_view::npos) break;
        if (!tagRead_) {
            // A shortened tag such as "kestrin-" passes the prefix test above; its length, 8 + 1
            // against 19, rules it out here.
            if (field_.size() + 1 != kTag.size()) {
                state_ = State::refused;
                break;
            }
            tagRead_ = true;
        } else if (field_.empty()) {
            state_ = State::complete;
        } else {
            names_.push_back(std::move(field_));
        }
        // A moved-from string has no promised content, so it is cleared before the next field is
        // gathered.
        field_.clear();
    }
    if (state_ == State::refused) {
        field_.clear();
        names_.clear();
    }
    return state_;
}

}  // namespace kestrin::desk
