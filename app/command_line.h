// The command line's grammar for platforms that hand the program its argument text as one string:
// a blank separates two names only after the current name has shown a ".", and double quotes
// never group anything.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kestrin::app {

// Splits the argument text into tokens. The result always holds at least one token; tokens may
// be empty and are never trimmed.
QStringList GetCommandLine(QStringView argumentText);

}  // namespace kestrin::app
