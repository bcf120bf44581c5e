// The terminal the program runs in, and the text it writes to its standard output and error.
#pragma once

#include <memory>
#include <ostream>

namespace kestrin::platform {

// True when standard error is a terminal that acts on the escape sequences a progress line uses
// (on Windows, a console that was switched to processing them).
bool StandardErrorIsTerminal();

// True when the program's console window was opened for it alone (on Windows, a console program
// started from Explorer), so that it closes the moment the program ends.
bool ConsoleIsTheProgramsOwn();

// The program's standard output and error, written as UTF-8 by the program. Elsewhere the bytes
// go out as they are. On Windows a console is given the text as UTF-16 (WriteConsoleW), whatever
// its code page, which is never changed; text written to a file or a pipe is turned into the
// console's output code page, the one PowerShell and cmd read it back with, unless UTF-8 was
// chosen; a line break is written as CR LF there, a CR LF already in the text staying as it is.
class StandardText {
public:
    StandardText();
    ~StandardText();  // writes out what is still held
    StandardText(const StandardText&) = delete;
    StandardText& operator=(const StandardText&) = delete;

    std::ostream& output();
    std::ostream& error();

    // Text written to a file or a pipe from here on stays UTF-8 (JSON, or the user's choice).
    void keepUtf8();

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

// Makes standard input hand over its bytes unchanged (on Windows it would turn CR LF into LF
// and end at the first Ctrl+Z), so that a list of names read from it keeps every byte.
void ReadStandardInputAsBytes();

}  // namespace kestrin::platform
