// The highlighted entry's layers on the grid and its preview: names and counts appear without
// touching a box, a drawing that cannot be read leaves the grid as before, and the preview marks
// what the boxes delete, live, or leaves it out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "app/layer_box_look.h"
#include "app/layer_insight_overlay.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "desk/window_menu.h"
#include "jww/jww_file.h"
#include "messages/layer_tooltips.h"
#include "tests/app/app_harness.h"
#include "tests/render/test_drawing.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

using render::testing::FramedDrawing;
using render::testing::Line;
using render::testing::On;

// Taken from the default render options, so the pixel counts follow the renderer's own highlight
// instead of a copied colour.
const QColor kHighlight = render::RenderOptions{}.highlight;
const QColor kLineInk(255, 0, 0);  // colour 2 of the drawing

// The frame (four lines on 0-0), a red line across on 0-2 "壁", a green circle on 1-5, in a
// group named "設備".
JwwData PlanDrawing() {
    // The frame brings four objects on 0-0. With the line and the circle below, the drawing holds
    // six, the "/ 6" in the preview's status texts.
    JwwData d = FramedDrawing();
    AddObject(d.store.entities, Line(On(0, 2, 2), 10, 75, 190, 75));
    CDataEnko circle;
    circle.common = On(1, 5, 3);
    circle.centerX = 100;
    circle.centerY = 75;
    circle.radius = 40;
    circle.flatness = 1;
    circle.arcAngle = 2 * 3.14159265358979;
    circle.fullCircle = 1;
    AddObject(d.store.entities, circle);
    // The name starts with a full-width space on purpose: the tooltip is expected to show 「壁」
    // without it.
    d.header.layerName[LayerIndex(0, 2)] = JwwString::FromUtf8("　壁");
    d.header.groupName[1] = JwwString::FromUtf8("設備");
    // State 2 makes each layer and group shown and editable. The tests rely on this: "Check5_2"
    // exempts 0-2 because of it, and a test that needs something hidden sets single states to 0
    // afterwards.
    for (auto& state : d.header.layerState) state = 2;
    for (auto& state : d.header.groupState) state = 2;
    return d;
}

// Encodes the drawing into a real file, so the application reads it as it would a user's. The
// returned path is also the text by which highlight() finds the entry in the list.
QString WriteDrawing(const kestrin::testing::TemporaryFolder& folder, const std::string& name, JwwData drawing) {
    jww::ArchiveTagState tags;
    const std::string path = (folder / name).string();
    kestrin::testing::WriteFileBytes(path, jww::EncodeJwwDrawing(drawing, 600, tags));
    return QString::fromStdString(path);
}

// Pixels of about `color`. A line one pixel wide between two pixel rows is drawn half strength
// in both: red on white turns pink, (255, 128, 128), which still counts as red.
int CountPixels(const QImage& image, const QColor& color) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Red gets its own wider test because of the half-strength lines; any other colour must match
    // within 40 in each channel.
    const bool red = color == kLineInk;
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            // The pink (255, 128, 128) passes: red is over 200, green is under 170, and green and
            // blue are equal. White (255, 255, 255) fails on green, so the paper is not counted.
            const bool near = red ? c.red() > 200 && c.green() < 170 && std::abs(c.green() - c.blue()) < 24
                                  : std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                                        std::abs(c.blue() - color.blue()) < 40;
            count += near ? 1 : 0;
        }
    }
    return count;
}

// What the insight must leave alone on a check box. The defaulted comparison covers all three
// fields, so two lists from BoxStates() can be compared whole.
struct BoxState {
    bool checked;
    QString text;
    QRect geometry;
    bool operator==(const BoxState&) const = default;
};

std::vector<BoxState> BoxStates(QWidget& window) {
    std::vector<BoxState> states;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        // findChildren also descends into windows owned by this one, such as the preview with its
        // "PreviewResultOnly" box. Only boxes whose top-level window is this one are kept, so
        // opening a preview does not alter the list.
        if (box->window() == &window) states.push_back({box->isChecked(), box->text(), box->geometry()});
    }
    return states;
}

// Runs the application on a list of two entries, one unreadable and one that can be read, so a
// test can move the highlight between a failed and a successful read.
class PreviewInsight : public ::testing::Test {
protected:
    void SetUp() override {
        broken_ = QString::fromStdString((folder_ / "broken.jww").string());
        // The text opens like a drawing but has no content to follow, so the entry exists as a
        // file and yet its read fails.
        kestrin::testing::WriteFileBytes(broken_.toStdString(), "JwwData. but nothing after it");
        plan_ = WriteDrawing(folder_, "plan.jww", PlanDrawing());
        // The order matters: plan.jww comes last, and NothingIsReadWhileARunWorks picks it as the
        // last row.
        const StartupState startup = Startup(QString::fromStdString(folder_.path().string()), {broken_, plan_});
        app_ = std::make_unique<AppHarness>(startup);
        list_ = app_->find<QListWidget>(QStringLiteral("List1"));
        overlay_ = app_->find<LayerInsightOverlay>(QStringLiteral("LayerInsightOverlay"));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // overlay_ without checking it again.
        ASSERT_NE(overlay_, nullptr);
    }

    // Highlights the list entry of `path` and waits until its read has been answered.
    void highlight(const QString& path) {
        // The path has to match exactly one entry. A failed ASSERT here leaves only this helper;
        // the calling test goes on.
        const QList<QListWidgetItem*> items = list_->findItems(path, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list_->setCurrentItem(items.front());
        // For plan_ the wait is for an insight to arrive. For broken_ it is for none, so an
        // insight left from the entry highlighted before has to go first.
        ASSERT_TRUE(WaitUntil([&] { return overlay_->insight().has_value() == (path == plan_); }));
        QTest::qWait(200);  // nothing else is on its way
    }

    // Opens the preview with its button, as a user does, and finds it as a child of the main
    // window. The checks are EXPECT because gtest's ASSERT can only return from a function without
    // a result.
    PreviewWindow& openPreview() {
        app_->click(QStringLiteral("CommandPreview"));
        auto* preview = app_->window.findChild<PreviewWindow*>(QStringLiteral("PreviewWindow"));
        EXPECT_NE(preview, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        return *preview;
    }

    // Renders the grid's frame into an image. Two such images are compared pixel for pixel, so a
    // test must take both with the same boxes checked.
    QImage gridPicture() { return app_->find<QWidget>(QStringLiteral("Frame2"))->grab().toImage(); }

    // Members are destroyed in reverse order, so app_ closes before the folder holding its
    // drawings is removed. Keep the folder declared first.
    kestrin::testing::TemporaryFolder folder_;
    QString broken_, plan_;
    std::unique_ptr<AppHarness> app_;
    QListWidget* list_ = nullptr;
    LayerInsightOverlay* overlay_ = nullptr;
};

TEST_F(PreviewInsight, HighlightShowsNamesAndCountsWithoutTouchingABox) {
    // One layer box and one option are checked beforehand, so the later comparisons cover checked
    // boxes as well as unchecked ones.
    app_->click(QStringLiteral("CheckL0_2"));
    app_->click(QStringLiteral("Check5_1"));
    const SelectionBoxes boxes = app_->window.selectionBoxes();
    const std::vector<BoxState> states = BoxStates(app_->window);
    // Taken after the clicks and before any highlight, so whatever differs later comes from the
    // insight alone.
    const QImage before = gridPicture();

    highlight(plan_);
    auto tip = [&](const char* name) { return app_->find<QCheckBox>(QString::fromLatin1(name))->toolTip(); };
    EXPECT_TRUE(tip("CheckL0_2").contains(QStringLiteral(u"レイヤ 0-2「壁」"))) << tip("CheckL0_2").toStdString();
    // The counts follow from PlanDrawing(): one line on 0-2, the four frame lines on 0-0, nothing
    // on 0-3, and in group 1 only the circle on 1-5.
    EXPECT_TRUE(tip("CheckL0_2").contains(QStringLiteral(u"オブジェクト 1"))) << tip("CheckL0_2").toStdString();
    EXPECT_TRUE(tip("CheckL0_0").contains(QStringLiteral(u"オブジェクト 4")));
    EXPECT_TRUE(tip("CheckL0_3").contains(QStringLiteral(u"オブジェクトなし")));
    EXPECT_TRUE(tip("CheckG0_1").contains(QStringLiteral(u"グループ 1「設備」")));
    EXPECT_TRUE(tip("CheckG0_1").contains(QStringLiteral(u"オブジェクト 1")));
    EXPECT_TRUE(overlay_->titleLine().startsWith(QStringLiteral("plan.jww")));
    // The second argument is the room for the caption in pixels: 500 holds the short name, 5
    // cannot, and then the caption is empty rather than cut.
    EXPECT_FALSE(overlay_->groupCaption(1, 500).isEmpty()) << "a short name fits on its group box";
    EXPECT_TRUE(overlay_->groupCaption(1, 5).isEmpty()) << "a name that does not fit is left to the tooltip";
    EXPECT_NE(gridPicture(), before) << "the insight shows on the grid";
    EXPECT_EQ(BoxStates(app_->window), states) << "no box changes value, caption or place";
    EXPECT_EQ(app_->window.selectionBoxes().layer, boxes.layer);
    EXPECT_EQ(app_->window.selectionBoxes().option, boxes.option);

    highlight(broken_);
    // Moving from a readable drawing to a broken one must also take away what the first one
    // showed: the overlay, the tooltips and every changed pixel.
    EXPECT_FALSE(overlay_->isVisible());
    EXPECT_TRUE(tip("CheckL0_2").isEmpty());
    EXPECT_EQ(gridPicture(), before) << "a drawing that cannot be read leaves the grid as it was";

    highlight(plan_);
    // The other way to lose the insight: no entry is highlighted at all, rather than one that
    // fails to read.
    list_->clearSelection();
    ASSERT_TRUE(WaitUntil([&] { return !overlay_->insight().has_value(); }));
    EXPECT_EQ(gridPicture(), before) << "with nothing highlighted the grid is as before";
    EXPECT_EQ(BoxStates(app_->window), states);
}

TEST_F(PreviewInsight, NothingIsReadWhileARunWorks) {
    // The window and its highlight follower are told separately, so both have to be set here and
    // both released below.
    app_->window.setRunning(true);
    app_->window.highlightFollower().setRunning(true);
    // Selected by row because highlight() would wait for an insight, which must not come during a
    // run.
    list_->setCurrentRow(list_->count() - 1);  // plan.jww
    // Nothing signals that a read did not happen, so the test waits well beyond the 200 ms that
    // highlight() allows for late answers.
    QTest::qWait(600);
    EXPECT_FALSE(overlay_->insight().has_value());
    app_->window.setRunning(false);
    app_->window.highlightFollower().setRunning(false);
    // The selection is not touched again after the run, so the follower itself has to catch up
    // with the entry chosen meanwhile.
    EXPECT_TRUE(WaitUntil([&] { return overlay_->insight().has_value(); }));
}

TEST_F(PreviewInsight, PreviewMarksWhatTheBoxesDeleteAsTheyChange) {
    highlight(plan_);
    PreviewWindow& preview = openPreview();
    PreviewCanvas& canvas = preview.canvas();
    ASSERT_TRUE(WaitUntil([&] { return canvas.drawing() != nullptr; }));
    // The starting point for the checks below: with no box checked the line has its own red and
    // nothing carries the highlight colour.
    EXPECT_EQ(CountPixels(canvas.picture(), kHighlight), 0);
    EXPECT_GT(CountPixels(canvas.picture(), kLineInk), 0);

    app_->click(QStringLiteral("CheckL0_2"));
    // Gives the preview a moment to follow the click before its picture is taken.
    QTest::qWait(20);
    EXPECT_GT(CountPixels(canvas.picture(), kHighlight), 100) << "the line on the marked layer is highlighted";
    // The highlight replaces the line's own colour and is not drawn beside it, so no red may
    // remain.
    EXPECT_EQ(CountPixels(canvas.picture(), kLineInk), 0);
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"削除されるオブジェクト 1 / 6"))) << preview.statusText().toStdString();

    preview.findChild<QCheckBox*>(QStringLiteral("PreviewResultOnly"))->click();
    // In this mode an object to be deleted is left out altogether, so neither the highlight nor
    // the red is found, and five of the six objects remain.
    EXPECT_EQ(CountPixels(canvas.picture(), kHighlight), 0) << "the drawing as it will be written";
    EXPECT_EQ(CountPixels(canvas.picture(), kLineInk), 0);
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"書き込まれるオブジェクト 5 / 6")));
    // A second click returns to marking, which the checks of the highlight below depend on.
    preview.findChild<QCheckBox*>(QStringLiteral("PreviewResultOnly"))->click();

    app_->click(QStringLiteral("Check5_2"));  // editable layers are exempt: 0-2 is editable
    QTest::qWait(20);
    EXPECT_EQ(CountPixels(canvas.picture(), kHighlight), 0);
    EXPECT_GT(CountPixels(canvas.picture(), kLineInk), 0);
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"削除されるオブジェクト 0 / 6")));

    // Zoom around the pointer and back to the whole drawing.
    const QPointF at(canvas.width() / 4.0, canvas.height() / 4.0);
    // Qt counts 120 per wheel notch, so 240 is two notches. Each zooms by 1.25, and 1.25 * 1.25
    // gives the 1.5625 expected below.
    QWheelEvent wheel(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_NEAR(canvas.view().zoom, 1.5625, 1e-9);
    QTest::mouseDClick(&canvas, Qt::LeftButton);
    // An exact comparison is right here: the double click sets the zoom back to the whole drawing
    // instead of dividing the steps out again.
    EXPECT_EQ(canvas.view().zoom, 1.0);

    highlight(broken_);
    // A failed read must also drop the drawing shown before, or the preview would show plan.jww
    // under the broken entry's message.
    EXPECT_EQ(canvas.drawing(), nullptr);
    // The text of the message box a run shows for the same drawing, word for word.
    EXPECT_EQ(preview.statusText(), QStringLiteral(u"読み込めません：対応しているバージョンのファイルではありません"));
}

// A preset's boxes shown in the grid are marked in an open preview as clicks are, a group box's
// row with them.
TEST_F(PreviewInsight, APresetShownInTheGridIsMarkedInThePreview) {
    highlight(plan_);
    PreviewWindow& preview = openPreview();
    ASSERT_TRUE(WaitUntil([&] { return preview.canvas().drawing() != nullptr; }));
    // Writes a preset with the given layers, has the prompter answer the file question with its
    // path, and chooses the menu item. The argument is the inside of a JSON array, quotes
    // included: "0:2" becomes "layers": ["0:2"], and an empty argument an empty list.
    const auto load = [&](const std::string& layers) {
        const std::string path = platform::PathToUtf8(folder_.path() / "preset.kestrin");
        kestrin::testing::WriteFileBytes(
            path, R"({"format": "kestrin-preset", "version": 1, "layers": [)" + layers + "]}");
        app_->prompter.fileToOpen = ToQString(path);
        desk::ChooseMenuItem(app_->controller, desk::MenuRole::loadPreset);
        QTest::qWait(20);
    };
    load(R"("0:2")");
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"削除されるオブジェクト 1 / 6"))) << preview.statusText().toStdString();
    // The star takes the whole of group 0: four frame lines and the line on 0-2 make 5. The circle
    // in group 1 is the sixth object and stays.
    load(R"("0:*")");
    EXPECT_TRUE(app_->find<QCheckBox>(QStringLiteral("CheckG0_0"))->isChecked());
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"削除されるオブジェクト 5 / 6"))) << preview.statusText().toStdString();
    // A preset replaces the boxes and does not add to them, so an empty list clears the group
    // chosen just before.
    load("");
    EXPECT_TRUE(preview.statusText().contains(QStringLiteral(u"削除するレイヤが指定されていません"))) << preview.statusText().toStdString();
    // None of the three presets may raise a message to the user.
    EXPECT_TRUE(app_->prompter.prompts.empty());
}

// A layer hidden itself and a shown layer of a hidden group: the preview names each for what it
// is, and so do the boxes' tooltips; only the first is exempted by "非表示レイヤは除外".
TEST_F(PreviewInsight, HiddenLayersAndLayersOfHiddenGroupsAreToldApart) {
    JwwData drawing = PlanDrawing();
    AddObject(drawing.store.entities, Line(On(0, 6, 2), 10, 20, 190, 20));
    AddObject(drawing.store.entities, Line(On(1, 3, 2), 10, 30, 190, 30));
    // Only layer 0-6 is hidden itself. Group 1 is hidden as a group, while its layers 1-3 and 1-5
    // keep state 2; this is the difference the texts must tell.
    drawing.header.layerState[LayerIndex(0, 6)] = 0;
    drawing.header.groupState[1] = 0;
    const QString path = WriteDrawing(folder_, "hidden.jww", drawing);
    app_->controller.load(desk::StartupState{{}, {ToUtf8(path)}});
    highlight(path);

    PreviewWindow& preview = openPreview();
    ASSERT_TRUE(WaitUntil([&] { return preview.canvas().drawing() != nullptr; }));
    const QString text = preview.hiddenLayersText();
    const auto hiddenPart = text.indexOf(QStringLiteral(u"非表示レイヤは薄く表示：0-6"));
    const auto groupPart = text.indexOf(QStringLiteral(u"非表示グループのレイヤはやや薄く表示："));
    ASSERT_GE(hiddenPart, 0) << text.toStdString();
    // The group part must come after the hidden part, so that text.mid(groupPart) below holds the
    // layers of hidden groups without 0-6. A missing part gives -1 and fails as well.
    ASSERT_GT(groupPart, hiddenPart) << text.toStdString();
    EXPECT_TRUE(text.mid(groupPart).contains(QStringLiteral("1-3"))) << text.toStdString();
    EXPECT_TRUE(text.mid(groupPart).contains(QStringLiteral("1-5"))) << "the circle's layer is in group 1 too";
    EXPECT_FALSE(text.contains(QStringLiteral("0-2")));

    auto tip = [&](const char* name) { return app_->find<QCheckBox>(QString::fromLatin1(name))->toolTip(); };
    EXPECT_TRUE(tip("CheckL0_6").contains(QStringLiteral(u"「非表示レイヤは除外」で除外"))) << tip("CheckL0_6").toStdString();
    EXPECT_TRUE(tip("CheckL1_3").contains(QStringLiteral(u"非表示グループのレイヤ"))) << tip("CheckL1_3").toStdString();
    EXPECT_TRUE(tip("CheckL1_3").contains(QStringLiteral(u"除外されません")));
    EXPECT_FALSE(tip("CheckL0_2").contains(QStringLiteral(u"非表示")));
    EXPECT_TRUE(tip("CheckG0_1").contains(QStringLiteral(u"除外されません")));

    // In plan.jww every layer and group has state 2, so the text must change to say that nothing
    // is hidden, with no layer left over from the drawing before.
    highlight(plan_);
    EXPECT_EQ(preview.hiddenLayersText(), QStringLiteral(u"非表示のレイヤはありません"));
}

// Under each layer digit its count in figures at least 8 pixels high, clear of the next box and of
// its own check mark, or "…" where the count does not fit; three figures always fit. The count is
// in the tooltip either way.
TEST(LayerCounts, ReadableUnderTheDigitOrLeftToTheTooltip) {
    // The index is the layer, and the values run from one digit to four. The first has to stay 4,
    // the number of lines FramedDrawing() brings.
    const std::array<int, 5> counts = {4, 7, 45, 783, 3100};  // layers 0-0 (the frame) to 0-4
    JwwData drawing = FramedDrawing();
    // Starts at 1 because layer 0-0 already has its objects from the frame.
    for (int layer = 1; layer < static_cast<int>(counts.size()); ++layer) {
        for (int i = 0; i < counts[static_cast<std::size_t>(layer)]; ++i) {
            // The remainder keeps each line between 0 and 149 however many there are. Lines may
            // lie on one another, since objects are counted and not visible lines.
            AddObject(drawing.store.entities, Line(On(0, layer, 2), 10, i % 150, 190, i % 150));
        }
    }
    kestrin::testing::TemporaryFolder folder;
    const StartupState startup =
        Startup(QString::fromStdString(folder.path().string()), {WriteDrawing(folder, "counts.jww", drawing)});
    AppHarness app(startup);
    auto* overlay = app.find<LayerInsightOverlay>(QStringLiteral("LayerInsightOverlay"));
    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
    ASSERT_TRUE(WaitUntil([&] { return overlay->insight().has_value(); }));

    EXPECT_GE(DigitHeight(CountFont(overlay->layerBox(0, 0)->font())), kCountDigitPixels);
    // The bound is deliberately one past the counts: layer 0-5 is empty and checks that a count of
    // zero leaves the place under the digit blank.
    for (int layer = 0; layer <= static_cast<int>(counts.size()); ++layer) {
        SCOPED_TRACE(layer);
        const std::int64_t count = layer < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(layer)] : 0;
        const LayerBoxLook look = overlay->layerBoxLook(0, layer);
        ASSERT_TRUE(look.raised) << "the grid's rows have room for a digit over a count";
        EXPECT_EQ(look.below.isEmpty(), count == 0);
        if (count == 0) continue;
        // Either form is accepted, depending on the room. Only counts of up to three figures are
        // required to show, by the checks after the loop.
        EXPECT_EQ(look.below, look.countShown ? ToQString(desk::CompactCount(count)) : QStringLiteral(u"…"));
        QCheckBox* next = overlay->layerBox(0, layer + 1);
        // QRect::right() is the last column inside the rectangle, so one more is the first column
        // outside. Both sides are in the coordinates of the boxes' common parent.
        EXPECT_LT(look.belowBounds.right() + 1, next->mapTo(next->parentWidget(), QPoint(0, 0)).x())
            << "touches the next box";
        QCheckBox* own = overlay->layerBox(0, layer);
        QStyleOptionButton option;
        option.initFrom(own);
        // The style is asked for the place of the check mark, so the check holds whatever style
        // the tests run under.
        const QRect square = own->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, own);
        EXPECT_GT(look.belowBounds.left(), own->mapTo(own->parentWidget(), square.topRight()).x())
            << "over its own check mark";
        EXPECT_GT(look.belowBounds.top(), look.digitAt.y()) << "under the digit";
        // The "…" is lower than a figure, so the minimum height applies only where figures are
        // shown.
        if (look.countShown) {
            EXPECT_GE(look.belowBounds.height(), kCountDigitPixels);
        }
        EXPECT_TRUE(overlay->layerBox(0, layer)->toolTip().contains(ToQString(messages::ObjectCountText(count))));
    }
    EXPECT_TRUE(overlay->layerBoxLook(0, 1).countShown) << "a one-digit count shows";
    EXPECT_TRUE(overlay->layerBoxLook(0, 2).countShown) << "a two-digit count shows";
    EXPECT_TRUE(overlay->layerBoxLook(0, 3).countShown) << "a three-digit count shows";
}

// Pictures for a person to look at: the window with a corpus drawing highlighted, its layer
// names and counts on the grid, and the preview with the marked layers highlighted.
TEST(PreviewScreenshots, WindowWithCorpusDrawingHighlighted) {
    const auto corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const auto found = std::find_if(corpus.begin(), corpus.end(),
                                    [](const auto& e) { return e.name == "jwcad/Ａマンション平面例.jww"; });
    ASSERT_NE(found, corpus.end());
    const QString path = QString::fromStdString(found->path.string());
    // The corpus drawing is listed where it lies and not copied, as this test only looks at it and
    // starts no run.
    const StartupState startup = Startup(QDir::tempPath(), {path});
    AppHarness app(startup);
    auto* overlay = app.find<LayerInsightOverlay>(QStringLiteral("LayerInsightOverlay"));
    for (const char* name : {"CheckL0_3", "CheckL0_7", "CheckL1_0"}) app.click(QString::fromLatin1(name));
    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
    ASSERT_TRUE(WaitUntil([&] { return overlay->insight().has_value(); }));

    // The pointer on layer 0-7 "寸法": its name and count on the title line, and its tooltip.
    QCheckBox* box = overlay->layerBox(0, 7);
    // The enter event is sent by hand, so the title line changes without moving the real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(overlay->titleLine().contains(QStringLiteral(u"寸法"))) << overlay->titleLine().toStdString();
    QImage picture = app.window.grab().toImage();
    const QPoint tipAt = box->mapToGlobal(QPoint(box->width() / 2, box->height() + 4));
    QToolTip::showText(tipAt, box->toolTip(), box);
    QTest::qWait(100);
    // A tooltip is a window of its own and is missing from the main window's grab. It is grabbed
    // separately and painted in at its offset from the main window. Qt keeps its class private, so
    // it is recognised by class name.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            QPainter painter(&picture);
            painter.drawImage(top->mapToGlobal(QPoint(0, 0)) - app.window.mapToGlobal(QPoint(0, 0)),
                              top->grab().toImage());
        }
    }
    QToolTip::hideText();
    QDir().mkpath(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    const QDir dir(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    EXPECT_TRUE(picture.save(dir.filePath(QStringLiteral("main_window_insight.png"))));

    app.click(QStringLiteral("CommandPreview"));
    auto* preview = app.window.findChild<PreviewWindow*>(QStringLiteral("PreviewWindow"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    ASSERT_TRUE(WaitUntil([&] { return preview->canvas().drawing() != nullptr; }));
    QTest::qWait(50);
    // Guards the picture: the three boxes clicked at the start must visibly mark something before
    // it is saved.
    EXPECT_GT(CountPixels(preview->canvas().picture(), kHighlight), 1000);
    EXPECT_TRUE(preview->grab().save(dir.filePath(QStringLiteral("preview_marked.png"))));
    preview->findChild<QCheckBox*>(QStringLiteral("PreviewResultOnly"))->click();
    EXPECT_TRUE(preview->grab().save(dir.filePath(QStringLiteral("preview_result.png"))));
}

}  // namespace
}  // namespace kestrin::app::testing
