// The window looks the same under every locale: one proportional Japanese face for every window,
// found by its English or its Japanese name (fontconfig lists faces by their Japanese names under
// a Japanese locale). ctest runs these, with the main window's layout tests, under
// LANG=ja_JP.UTF-8 as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolTip>

#include "app/font_faces.h"
#include "tests/app/app_harness.h"

namespace kestrin::app::testing {
namespace {

struct FaceCase {
    const char* name;
    QStringList installed;
    QString chosen;
};

class JapaneseUiFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(JapaneseUiFaceTest, FindsTheFirstProportionalFaceByAnyOfItsNames) {
    EXPECT_EQ(FirstInstalledFace(JapaneseUiFaces(), GetParam().installed), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Installed, JapaneseUiFaceTest,
    ::testing::Values(
        FaceCase{"EnglishNames", {"DejaVu Sans", "IPAGothic", "IPAPGothic"}, "IPAPGothic"},
        FaceCase{"JapaneseNames", {"DejaVu Sans", QStringLiteral(u"IPAゴシック"), QStringLiteral(u"IPA Pゴシック")},
                 QStringLiteral(u"IPA Pゴシック")},
        FaceCase{"WindowsFirst", {"MS Gothic", "MS UI Gothic", "Meiryo UI", "IPAPGothic"}, "Meiryo UI"},
        FaceCase{"NotoBeforeIpa", {"IPAPGothic", "Noto Sans CJK JP"}, "Noto Sans CJK JP"},
        FaceCase{"MonospacedOnly", {"IPAGothic", "DejaVu Sans Mono"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

bool Proportional(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiii")) < metrics.horizontalAdvance(QStringLiteral("WWWW"));
}

TEST(JapaneseUi, EveryWindowUsesTheOneProportionalFace) {
    const QString face = FirstInstalledFace(JapaneseUiFaces(), QFontDatabase::families());
    ASSERT_FALSE(face.isEmpty()) << "no proportional Japanese face is installed";
    const QString family = QFontInfo(QApplication::font()).family();
    EXPECT_EQ(family, face);
    EXPECT_TRUE(Proportional(QApplication::font()));
    EXPECT_EQ(QFontInfo(QToolTip::font()).family(), family);

    AppHarness app;
    for (const char* name : {"CheckG0_0", "CheckL0_0", "Check5_4", "Label2", "Command2", "Check1"}) {
        SCOPED_TRACE(name);
        QWidget* control = app.find(QString::fromLatin1(name));
        EXPECT_EQ(QFontInfo(control->font()).family(), family);
        EXPECT_TRUE(Proportional(control->font()));
    }
}

}  // namespace
}  // namespace kestrin::app::testing
