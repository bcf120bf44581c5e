// The window core's UTF-8 texts and paths as Qt strings, and back.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_access.h"

namespace kestrin::app {

// Invalid UTF-8 does not survive the way there and back, as Qt replaces or drops the bad bytes.
inline QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }
// Through PathToUtf8 and not path.string(), which on Windows gives the system's code page, not
// necessarily UTF-8.
inline QString ToQString(const std::filesystem::path& path) { return QString::fromStdString(platform::PathToUtf8(path)); }
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }
inline std::filesystem::path ToPath(const QString& path) { return platform::PathFromUtf8(path.toStdString()); }

inline QStringList ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.append(ToQString(text));
    return list;
}

// Keeps order, duplicates and empty texts; each element goes through the QString overload above.
inline std::vector<std::string> ToUtf8(const QStringList& texts) {
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) utf8.push_back(ToUtf8(text));
    return utf8;
}

}  // namespace kestrin::app
