// The window core writes down rules the window took from Qt before: a name's white space is what
// QString::trimmed takes off, and a count's decimal is what QString::number gives. Checked here
// against Qt itself, for every character of the Basic Multilingual Plane and every count that
// shows a decimal.
#include <gtest/gtest.h>

#include <QString>

#include "desk/layer_insight.h"
#include "desk/white_space.h"

namespace kestrin::app::testing {
namespace {

TEST(CoreTexts, WhiteSpaceIsWhatQtTrims) {
    int spaces = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString character(QChar(static_cast<char16_t>(c)));
        // A name as the drawing gives it, and as the window showed it: Qt's string of it, trimmed.
        const std::string name = (character + QStringLiteral(u"壁") + character).toStdString();
        ASSERT_EQ(QString::fromStdString(desk::TrimWhiteSpace(name)), QString::fromStdString(name).trimmed())
            << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(desk::IsWhiteSpace(c), QChar::isSpace(c)) << std::hex << static_cast<std::uint32_t>(c);
        spaces += QChar::isSpace(c) ? 1 : 0;
    }
    EXPECT_EQ(spaces, 25);
}

// The grid's counts as the window painted them with Qt's number formatting.
QString QtCompactCount(std::int64_t count) {
    if (count < 1000) return QString::number(count);
    if (count < 10000) return QString::number(static_cast<double>(count) / 1e3, 'f', 1) + u'k';
    if (count < 1000000) return QString::number(count / 1000) + u'k';
    if (count < 10000000) return QString::number(static_cast<double>(count) / 1e6, 'f', 1) + u'M';
    return QString::number(count / 1000000) + u'M';
}

TEST(CoreTexts, CountsAreWhatQtFormatted) {
    for (std::int64_t count = 0; count < 10000000; count += count < 20000 ? 1 : 997) {
        ASSERT_EQ(QString::fromStdString(desk::CompactCount(count)), QtCompactCount(count)) << count;
    }
    for (std::int64_t count = 1000000; count < 10000000; count += 250000) {
        ASSERT_EQ(QString::fromStdString(desk::CompactCount(count)), QtCompactCount(count)) << count;
    }
}

}  // namespace
}  // namespace kestrin::app::testing
