// The main window as it starts: captions, initial values, the arrangement of the controls, and
// the links between the boxes.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QMenuBar>

#include "app/qt_text.h"
#include "app/window_icon.h"
#include "kestrin/version.h"
#include "messages/option_tooltips.h"
#include "messages/window_texts.h"
#include "tests/app/app_harness.h"
#include "tests/support/window_captions.h"

namespace kestrin::app::testing {
namespace {

// Gives one upper-case digit, so 10 becomes "A". The value must be 0 to 15: 16 would pick the
// literal's closing null, and anything further reads past its end.
QString Hex(int value) { return QString(QChar(u"0123456789ABCDEF"[value])); }

// Tries each kind of widget that holds its text under a different getter. For any other kind the
// result is a null QString, which compares equal to an empty one, so only a non-empty expected
// caption exposes a wrong kind of widget.
QString CaptionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    return {};
}

TEST(MainWindow, EveryControlCarriesItsCaption) {
    AppHarness app;
    std::vector<std::pair<QString, QString>> captions;
    for (const auto& [name, caption] : kestrin::testing::ExpectedMainCaptions()) {
        captions.push_back({QString::fromStdString(name), QString::fromStdString(caption)});
    }
    // Object names mix two bases: the row is decimal in a group box's name but hexadecimal in a
    // layer box's, while the column is decimal. Row 10 gives "CheckG0_10" with the caption "A
    // Group", and its layer 10 is "CheckLA_10" with the caption "A". This adds 16 + 256 captions
    // to the listed ones.
    for (int g = 0; g < 16; ++g) {
        captions.push_back({"CheckG0_" + QString::number(g), Hex(g) + " Group"});
        for (int l = 0; l < 16; ++l) captions.push_back({"CheckL" + Hex(g) + "_" + QString::number(l), Hex(l)});
    }
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name.toStdString());
        QWidget* widget = app.find(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(CaptionOf(widget), caption);
    }
    // The gap before "ver" is one ideographic space, U+3000; an ordinary space there fails the
    // comparison.
    EXPECT_EQ(app.window.windowTitle(), QStringLiteral(u"Kestrin(Jw_cad for windows only)\u3000ver ") + QString::fromUtf8(kVersion));
    // Each option box says what it keeps and how many may be checked.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(app.find("Check5_" + QString::number(k))->toolTip(), ToQString(messages::ExcludeOptionToolTip(k))) << k;
    }
}

TEST(MainWindow, StartsWithTheInitialValues) {
    AppHarness app;
    // The controls' area keeps its size below the menu bar; the window grows by the bar's height.
    const auto* menuBar = app.find<QMenuBar>("MenuBar");
    EXPECT_EQ(menuBar->geometry().top(), 0);
    // The bar's height depends on the style and font in use, so it is read from the bar; only the
    // 963 by 447 area is fixed.
    EXPECT_EQ(app.window.size(), QSize(963, 447 + menuBar->height()));
    EXPECT_EQ(app.window.minimumSize(), app.window.maximumSize()) << "the user cannot resize it";
    EXPECT_FALSE(app.window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(app.window.windowFlags() & Qt::WindowCloseButtonHint);

    auto* list = app.find<QListWidget>("List1");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->isSortingEnabled()) << "the rows come sorted from the window core";
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(list->acceptDrops());
    EXPECT_EQ(app.find<QProgressBar>("ProgressBar1")->value(), 0);

    // The first element spells out its type because a bare brace pair has none to deduce; the
    // others convert to that same pair of name and expected state.
    for (auto [name, checked] : {std::pair{"Check1", true}, {"Check4", false}, {"Check2", true}, {"Check3", false},
                                 {"CheckBackup", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(app.find<QCheckBox>(name)->isChecked(), checked);
        EXPECT_TRUE(app.find<QCheckBox>(name)->isEnabled());
    }
    auto* text13 = app.find<QLineEdit>("Text13");
    EXPECT_EQ(text13->text(), "new_");
    // The mask drops the vertical flags, which alignment() returns in the same value and which are
    // of no interest here.
    EXPECT_EQ(text13->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const SelectionBoxes boxes = app.window.selectionBoxes();
    // A default-constructed SelectionBoxes is the reference, so a changed default there must show
    // in the starting window as well.
    EXPECT_EQ(boxes.group, SelectionBoxes{}.group);
    EXPECT_EQ(boxes.layer, SelectionBoxes{}.layer);
    EXPECT_EQ(boxes.option, SelectionBoxes{}.option);
    EXPECT_EQ(app.window.errorReport(), nullptr);
}

// Frames hold what the window's description puts in them.
TEST(MainWindow, FramesGroupTheirControls) {
    AppHarness app;
    // Climbs from the child through its parents, so a frame at any depth counts: Check1 is inside
    // Frame5 and, through it, inside Frame4 and Frame1. The climb starts at the child itself, and
    // running out of parents means false.
    auto insideOf = [&](const char* child, const char* frame) {
        for (QWidget* w = app.find(child); w != nullptr; w = w->parentWidget()) {
            if (w->objectName() == frame) return true;
        }
        return false;
    };
    for (const char* name : {"Check1", "Check2", "Check3", "Text13"}) EXPECT_TRUE(insideOf(name, "Frame5")) << name;
    EXPECT_TRUE(insideOf("Frame5", "Frame4"));
    EXPECT_TRUE(insideOf("Check4", "Frame4"));
    EXPECT_FALSE(insideOf("Check4", "Frame5"));
    EXPECT_TRUE(insideOf("CheckBackup", "Frame4"));
    for (const char* name : {"Drive1", "Dir1", "Frame4"}) EXPECT_TRUE(insideOf(name, "Frame1")) << name;
    EXPECT_TRUE(insideOf("CheckLF_15", "Frame2"));
    EXPECT_TRUE(insideOf("Check5_5", "Frame3"));
}

// Positions go through mapTo because geometry() is relative to a widget's own parent; only window
// coordinates let controls from different frames be compared.
QRect InWindow(const AppHarness& app, const QString& name) {
    QWidget* widget = app.find(name);
    return QRect(widget->mapTo(&app.window, QPoint(0, 0)), widget->size());
}

TEST(MainWindow, LayerGridIsSixteenAlignedRowsWithGroupFAtTheBottom) {
    AppHarness app;
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        const QRect group = InWindow(app, "CheckG0_" + QString::number(g));
        // QRect's bottom() is the last pixel row inside the rectangle, so a strictly greater top
        // means that the two rows share no pixel line.
        if (g > 0) {
            EXPECT_GT(group.top(), InWindow(app, "CheckG0_" + QString::number(g - 1)).bottom());
        }
        // Starting from the group box's right edge makes layer 0 stand to the right of it; after
        // that each box must start beyond the one before.
        int previousRight = group.right();
        for (int l = 0; l < 16; ++l) {
            const QRect box = InWindow(app, "CheckL" + Hex(g) + "_" + QString::number(l));
            EXPECT_EQ(box.center().y(), group.center().y()) << "layer " << l << " leaves its row";
            EXPECT_GT(box.left(), previousRight) << "layer " << l << " is out of order";
            EXPECT_EQ(box.left(), InWindow(app, "CheckL0_" + QString::number(l)).left()) << "column " << l;
            previousRight = box.right();
        }
    }
    // The right half holds the grid and, below it, the options in three columns of two.
    const QRect list = InWindow(app, "List1");
    const QRect frame2 = InWindow(app, "Frame2");
    const QRect frame3 = InWindow(app, "Frame3");
    EXPECT_LT(list.right(), frame2.left());
    EXPECT_GT(frame2.left(), app.window.width() / 3);
    EXPECT_GT(frame3.top(), frame2.bottom());
    // Even numbers are the upper boxes, with the next odd number beneath: 0 over 1, 2 over 3, 4
    // over 5. Comparing the tops with Check5_0 keeps the three columns level.
    for (int k = 0; k < 6; k += 2) {
        const QRect upper = InWindow(app, "Check5_" + QString::number(k));
        const QRect lower = InWindow(app, "Check5_" + QString::number(k + 1));
        EXPECT_EQ(upper.left(), lower.left()) << k;
        EXPECT_LT(upper.bottom(), lower.top()) << k;
        EXPECT_EQ(upper.top(), InWindow(app, "Check5_0").top()) << k;
    }
}

// Every named control shows its caption in full, lies inside the window and overlaps none of
// its named neighbours.
TEST(MainWindow, NothingIsClippedOrOverlapping) {
    AppHarness app;
    std::vector<QWidget*> controls;
    // The search goes through all depths, so it also meets widgets that belong to other top-level
    // windows, such as menus, and Qt's internal parts named "qt_". Neither belongs to this
    // window's layout, and a hidden widget has no place on the screen to check.
    for (QWidget* widget : app.window.findChildren<QWidget*>()) {
        if (widget->window() != &app.window || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_") || !widget->isVisible()) {
            continue;
        }
        controls.push_back(widget);
    }
    const QRect client = app.window.rect();
    for (QWidget* widget : controls) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QRect area = QRect(widget->mapTo(&app.window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(client.contains(area)) << "outside the window";
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget)) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << "caption clipped";
            EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << "caption clipped";
        }
        for (QWidget* other : controls) {
            // Only siblings are compared: their geometry() values share one origin, and a frame
            // rightly covers the controls inside it.
            if (other == widget || other->parentWidget() != widget->parentWidget()) continue;
            EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                << "overlaps " << other->objectName().toStdString();
        }
    }
}

// Each pair of save-mode boxes behaves as two linked options, switchable from either box; the
// prefix or suffix controls follow "別名保存" and keep their values while disabled.
struct LinkageCase {
    // Clicked in this order on a fresh window, where Check1 and Check2 start checked.
    std::vector<const char*> clicks;
    // Expected states after the clicks, with the two linked pairs side by side: Check1 with
    // Check4, then Check2 with Check3. The cases fill these by position, so the order matters.
    bool check1, check4, check2, check3;
};

class SaveModeLinkage : public ::testing::TestWithParam<LinkageCase> {};

TEST_P(SaveModeLinkage, KeepsEachPairComplementary) {
    AppHarness app;
    for (const char* name : GetParam().clicks) app.click(name);
    const LinkageCase& expected = GetParam();
    EXPECT_EQ(app.find<QCheckBox>("Check1")->isChecked(), expected.check1);
    EXPECT_EQ(app.find<QCheckBox>("Check4")->isChecked(), expected.check4);
    EXPECT_EQ(app.find<QCheckBox>("Check2")->isChecked(), expected.check2);
    EXPECT_EQ(app.find<QCheckBox>("Check3")->isChecked(), expected.check3);
    // Check1 alone decides whether these three are enabled; which of Check2 and Check3 is checked
    // has no part in it.
    for (const char* name : {"Check2", "Check3", "Text13"}) {
        EXPECT_EQ(app.find(name)->isEnabled(), expected.check1) << name;
    }
}

// Clicking the checked box of a pair switches to its partner, so a lone click on Check1 ends like
// one on Check4. In the last case, written as Check1, Check4, Check2, Check3, the states go from
// 1,0,1,0 to 1,0,0,1 after Check3, to 0,1,0,1 after Check4, and back to 1,0,0,1 after Check1.
INSTANTIATE_TEST_SUITE_P(Clicks, SaveModeLinkage,
                         ::testing::Values(LinkageCase{{"Check4"}, false, true, true, false},
                                           LinkageCase{{"Check4", "Check4"}, true, false, true, false},
                                           LinkageCase{{"Check1"}, false, true, true, false},
                                           LinkageCase{{"Check3"}, true, false, false, true},
                                           LinkageCase{{"Check3", "Check2"}, true, false, true, false},
                                           LinkageCase{{"Check2"}, true, false, false, true},
                                           // the suffix choice survives the same-name mode
                                           LinkageCase{{"Check3", "Check4", "Check1"}, true, false, false, true}));

TEST(MainWindow, SaveSettingsAreWhatTheBoxesShow) {
    AppHarness app;
    app.click("Check3");
    app.find<QLineEdit>("Text13")->setText("_改");
    // This is a copy of the state at this moment, so the checks after later clicks call
    // saveSettings() again.
    batch::SaveSettings settings = app.window.saveSettings();
    EXPECT_TRUE(settings.newName);
    EXPECT_FALSE(settings.prefix);
    EXPECT_EQ(settings.text, "_改");
    app.click("Check4");
    EXPECT_FALSE(app.window.saveSettings().newName);
    EXPECT_FALSE(app.window.saveSettings().backup);
    // The backup box goes with either save mode and leaves the others as they are.
    app.click("CheckBackup");
    EXPECT_TRUE(app.window.saveSettings().backup);
    EXPECT_TRUE(app.find<QCheckBox>("Check4")->isChecked());
    app.click("Check1");
    EXPECT_TRUE(app.window.saveSettings().backup);
}

TEST(MainWindow, GroupBoxMarksAndClearsItsWholeRow) {
    AppHarness app;
    app.click("CheckL3_2");
    app.click("CheckL4_7");
    // Layer 2 of this row is already marked. The group click must set all 16 boxes, not flip them,
    // or layer 2 would end up clear.
    app.click("CheckG0_3");
    SelectionBoxes boxes = app.window.selectionBoxes();
    EXPECT_TRUE(boxes.group[3]);
    for (int l = 0; l < 16; ++l) EXPECT_TRUE(boxes.layer[3][l]) << l;

    app.click("CheckG0_3");
    boxes = app.window.selectionBoxes();
    for (int l = 0; l < 16; ++l) EXPECT_FALSE(boxes.layer[3][l]) << l << ", marked one by one before too";
    EXPECT_TRUE(boxes.layer[4][7]) << "another row keeps its marks";

    app.click("CheckG0_5");
    // The group click has just marked layer 9, so this click clears it; layer 8 shows that the
    // rest of the row stays marked.
    app.click("CheckL5_9");
    boxes = app.window.selectionBoxes();
    EXPECT_TRUE(boxes.group[5]) << "a single layer box leaves the group box as it is";
    EXPECT_FALSE(boxes.layer[5][9]);
    EXPECT_TRUE(boxes.layer[5][8]);
}

// Each way of ending gets a harness of its own, so neither count includes the other's; exactly 1
// also rules out the end being reported twice for one close.
TEST(MainWindow, EndAndTitleBarCloseEndTheProgram) {
    {
        AppHarness app;
        app.click("Command7");
        EXPECT_EQ(app.ended, 1);
    }
    {
        AppHarness app;
        EXPECT_TRUE(app.window.close());
        EXPECT_EQ(app.ended, 1);
    }
}

// Kestrin's own icon, from the icon theme or, where the theme has none, built in: never the
// window manager's generic one.
TEST(MainWindow, IconIsKestrinsOwnWithOrWithoutAnIconTheme) {
    const QIcon icon = KestrinIcon();
    ASSERT_FALSE(icon.isNull());
    // An icon can be non-null and still draw nothing, so the pixels themselves are counted at a
    // small, a middle and a large size.
    for (const int size : {16, 32, 256}) {
        const QImage drawn = icon.pixmap(size).toImage();
        ASSERT_FALSE(drawn.isNull()) << size;
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) opaque += qAlpha(drawn.pixel(x, y)) > 128 ? 1 : 0;
        }
        // More than an eighth of the pixels must be over half opaque: for a 32 by 32 picture, at
        // least 129 of 1024. The area comes from the drawn image because pixmap() may return
        // another size than the one asked for.
        EXPECT_GT(opaque, drawn.width() * drawn.height() / 8) << "an empty picture at " << size;
    }
}

}  // namespace
}  // namespace kestrin::app::testing
