// The Windows console: escape sequences, and the text of the standard handles in the form the
// reader of each expects.
#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <streambuf>
#include <string>
#include <string_view>

#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

// The bytes of the incomplete UTF-8 sequence at the end of `text`, which wait for the rest.
std::size_t IncompleteTail(std::string_view text) {
    std::size_t back = 0;
    while (back < text.size() && back < 4) {
        const auto byte = static_cast<unsigned char>(text[text.size() - 1 - back]);
        ++back;
        if ((byte & 0xC0) != 0x80) {  // the lead byte (or an ASCII one)
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// A standard handle as the target of a stream: UTF-16 to a console, the console's code page
// (or UTF-8) to a file or a pipe. The program's text is held until a flush or a full buffer.
class HandleBuffer : public std::streambuf {
public:
    explicit HandleBuffer(DWORD which) : handle_(::GetStdHandle(which)) {
        DWORD mode = 0;
        console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle_, &mode);
        // No console at all (started from a program without one): the system's OEM code page,
        // the one a console would start with.
        codePage_ = ::GetConsoleOutputCP();
        if (codePage_ == 0) codePage_ = ::GetOEMCP();
    }
    ~HandleBuffer() override { writeOut(true); }

    void keepUtf8() {
        writeOut(true);
        codePage_ = CP_UTF8;
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        held_.push_back(traits_type::to_char_type(c));
        if (held_.size() >= kHeldLimit) writeOut(false);
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        held_.append(text, static_cast<std::size_t>(count));
        if (held_.size() >= kHeldLimit) writeOut(false);
        return count;
    }
    int sync() override {
        writeOut(false);
        return 0;
    }

private:
    static constexpr std::size_t kHeldLimit = 1 << 14;

    void writeOut(bool everything) {
        if (held_.empty() || handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
            held_.clear();
            return;
        }
        const std::size_t tail = everything ? 0 : IncompleteTail(held_);
        const std::string_view text(held_.data(), held_.size() - tail);
        if (console_) {
            const std::wstring wide = windows::WideFromUtf8(text);
            std::size_t done = 0;
            while (done < wide.size()) {
                DWORD wrote = 0;
                const DWORD want = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
                if (!::WriteConsoleW(handle_, wide.data() + done, want, &wrote, nullptr) || wrote == 0) break;
                done += wrote;
            }
        } else {
            writeBytes(encoded(withCrLf(text)));
        }
        held_.erase(0, held_.size() - tail);
    }

    // A line break becomes CR LF, as text files on Windows have it; a CR LF stays one.
    std::string withCrLf(std::string_view text) {
        std::string lines;
        lines.reserve(text.size() + text.size() / 16);
        for (const char c : text) {
            if (c == '\n' && !lastWasCr_) lines.push_back('\r');
            lines.push_back(c);
            lastWasCr_ = c == '\r';
        }
        return lines;
    }

    std::string encoded(std::string utf8) const {
        if (codePage_ == CP_UTF8 || utf8.empty()) return utf8;
        const std::wstring wide = windows::WideFromUtf8(utf8);
        // A character the code page lacks becomes "?", never a look-alike of another one.
        const DWORD flags = codePage_ == 932 || codePage_ == 1252 ? WC_NO_BEST_FIT_CHARS : 0;
        const int size = ::WideCharToMultiByte(codePage_, flags, wide.data(), static_cast<int>(wide.size()), nullptr,
                                               0, nullptr, nullptr);
        if (size <= 0) return utf8;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(codePage_, flags, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                              nullptr, nullptr);
        return bytes;
    }

    void writeBytes(std::string_view bytes) {
        while (!bytes.empty()) {
            DWORD wrote = 0;
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
            if (!::WriteFile(handle_, bytes.data(), want, &wrote, nullptr) || wrote == 0) return;
            bytes.remove_prefix(wrote);
        }
    }

    HANDLE handle_;
    bool console_ = false;
    UINT codePage_ = CP_UTF8;
    bool lastWasCr_ = false;
    std::string held_;
};

}  // namespace

bool StandardErrorIsTerminal() {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE || !::GetConsoleMode(error, &mode)) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    // Consoles older than Windows 10 refuse, and would print the sequences as text.
    return ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool ConsoleIsTheProgramsOwn() {
    DWORD processes[2] = {};
    return ::GetConsoleProcessList(processes, 2) == 1;
}

struct StandardText::Streams {
    HandleBuffer outputBuffer{STD_OUTPUT_HANDLE};
    HandleBuffer errorBuffer{STD_ERROR_HANDLE};
    std::ostream output{&outputBuffer};
    std::ostream error{&errorBuffer};
};

StandardText::StandardText() : streams_(std::make_unique<Streams>()) { streams_->error.setf(std::ios::unitbuf); }
StandardText::~StandardText() {
    streams_->output.flush();
    streams_->error.flush();
}
std::ostream& StandardText::output() { return streams_->output; }
std::ostream& StandardText::error() { return streams_->error; }
void StandardText::keepUtf8() {
    streams_->output.flush();
    streams_->outputBuffer.keepUtf8();
    streams_->errorBuffer.keepUtf8();
}

void ReadStandardInputAsBytes() { ::_setmode(::_fileno(stdin), _O_BINARY); }

}  // namespace kestrin::platform
