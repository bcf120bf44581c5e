// The program's own message boxes and dialogs: each belongs to the window it answers, the error
// report stays in front of the main window, and every standard button and dialog is in Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "messages/window_texts.h"
#include "tests/app/app_harness.h"

namespace kestrin::app::testing {
namespace {

struct BoxSeen {
    QWidget* parent = nullptr;
    QStringList buttons;
    QString checkBox;  // the caption of its check box; empty without one
};

// Runs `show` (which opens a modal box) and answers the box with its last button as soon as it
// is on the screen, its check box ticked when `tick`; what the box looked like.
BoxSeen AnswerBox(const std::function<void()>& show, bool tick = false) {
    BoxSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        seen.parent = box->parentWidget();
        for (QAbstractButton* button : box->buttons()) seen.buttons.append(button->text());
        if (box->checkBox() != nullptr) {
            seen.checkBox = box->checkBox()->text();
            box->checkBox()->setChecked(tick);
        }
        box->buttons().last()->click();
    });
    poll.start(10);
    show();
    return seen;
}

void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }, 5000));
}

class RealPrompter : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    MainWindow window_;
    QtPrompter prompter_{&window_};
};

TEST_F(RealPrompter, ErrorReportStaysInFrontAndOwnsTheBoxesItRaises) {
    window_.addReadError({"/drawings/plan.jww", {}});
    ASSERT_TRUE(window_.showErrorReport());
    ErrorReportWindow* report = window_.errorReport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
    // A tool window of the main window: the window system keeps it above its owner.
    EXPECT_EQ(report->windowType(), Qt::Tool);
    ASSERT_NE(report->windowHandle(), nullptr);
    EXPECT_EQ(report->windowHandle()->transientParent(), window_.windowHandle());

    // The message that a listed file cannot be opened answers the report: it is the report's
    // box, so closing it gives the report back.
    Activate(*report);
    const BoxSeen fromReport =
        AnswerBox([&] { prompter_.warn(messages::MainCaption(), "ファイルを開くことができませんでした。"); });
    EXPECT_EQ(fromReport.parent, report);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == report; }, 5000));

    // What answers the main window (the run's question) stays the main window's.
    Activate(window_);
    const BoxSeen fromMain = AnswerBox([&] { prompter_.ask(messages::MainCaption(), messages::CompletionQuestion()); });
    EXPECT_EQ(fromMain.parent, &window_);
    EXPECT_TRUE(report->isVisible());
}

// A read failure's box offers to show no more for the rest of the run: the answer is the box.
TEST_F(RealPrompter, AReadFailureBoxTellsWhetherItsCheckBoxWasTicked) {
    for (const bool tick : {false, true}) {
        bool stop = !tick;
        const BoxSeen seen = AnswerBox(
            [&] {
                stop = prompter_.informOfferingToStop("JwwDataRead", "Ｊｗｗ形式のファイルではありません",
                                                      messages::StopShowingReadFailuresCaption());
            },
            tick);
        EXPECT_EQ(seen.checkBox, ToQString(messages::StopShowingReadFailuresCaption()));
        EXPECT_EQ(seen.buttons.size(), 1);
        EXPECT_EQ(stop, tick);
    }
    EXPECT_TRUE(AnswerBox([&] { prompter_.inform("JwwDataRead", "x"); }).checkBox.isEmpty());
}

TEST_F(RealPrompter, StandardButtonsAndTheFileDialogAreJapanese) {
    const BoxSeen question = AnswerBox([&] { prompter_.ask(messages::MainCaption(), messages::CompletionQuestion()); });
    EXPECT_EQ(question.buttons, (QStringList{QStringLiteral(u"はい(&Y)"), QStringLiteral(u"いいえ(&N)")}));

    QFileDialog dialog(&window_);
    ConfigureOpenDialog(dialog, ToQString(messages::FileDialogTitle()), ToQString(messages::FileDialogFilter()));
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) texts.append(label->text());
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) texts.append(button->text());
    }
    for (const char16_t* expected : {u"ファイル名(&N):", u"開く(&O)", u"キャンセル"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
    }
    for (const char* english : {"File &name:", "&Open", "Cancel", "Look in:"}) {
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    }
    // The kind column, which Qt's own Japanese translation leaves in English.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral(u"フォルダー"));
}

}  // namespace
}  // namespace kestrin::app::testing
