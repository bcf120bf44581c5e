// Pictures of the window as a user sees it in a real X session with a window manager: the whole
// screen, taken with ImageMagick's `import -window root` at each moment worth looking at. Run by
// scripts/screenshots-x11.sh, which starts the X server and the window manager, once per locale.
//
//   screenshots_x11 OUT_DIR TAG DRAWING LONG_PATH_DRAWING BROKEN_DRAWING OUTPUT_FOLDER
//
// writes OUT_DIR/NAME-TAG.png for every moment below and exits 0 when every picture was taken. It
// refuses to take any when no window manager frames the main window: the pictures are to show
// what a user sees, title bars and captions included. The last picture is the window after a
// second copy of the program (`kestrin` beside this program) has handed it a drawing; this
// program holds the instance lock in the user's runtime folder for it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <functional>

#include "app/error_report_window.h"
#include "app/japanese_ui_setup.h"
#include "app/layer_insight_overlay.h"
#include "app/main_window.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "app/qt_handover_server.h"
#include "app/qt_instance_lock.h"
#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "app/window_icon.h"
#include "desk/main_window_controller.h"
#include "messages/error_report.h"
#include "messages/window_texts.h"

namespace {

using namespace kestrin::app;

class Camera {
public:
    Camera(QString folder, QString tag) : folder_(std::move(folder)), tag_(std::move(tag)) {}

    // The whole screen, once the window manager has framed and Qt has painted what just opened.
    void shoot(const QString& name) {
        QTest::qWait(500);
        const QString file = folder_ + u'/' + name + u'-' + tag_ + QStringLiteral(".png");
        const int code = QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        std::printf("%s %s\n", code == 0 ? "took" : "FAILED", file.toLocal8Bit().constData());
        failed_ = failed_ || code != 0;
    }
    bool failed() const { return failed_; }

private:
    QString folder_;
    QString tag_;
    bool failed_ = false;
};

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; !done(); waited += 20) {
        if (waited > milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

// Calls `whileOpen` from inside the modal dialog's own event loop once a dialog of type T is on
// the screen; `whileOpen` must close it.
template <class T>
void WhenModalOpens(std::function<void(T&)> whileOpen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, whileOpen] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || dialog->windowHandle() == nullptr ||
            !dialog->windowHandle()->isExposed()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        whileOpen(*dialog);
    });
    poll->start(50);
}

template <class T = QWidget>
T* Find(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) std::printf("FAILED: no control %s\n", name);
    return widget;
}

void Highlight(QWidget& window, const QString& path) {
    auto* list = Find<QListWidget>(window, "List1");
    const QList<QListWidgetItem*> items = list->findItems(path, Qt::MatchExactly);
    if (!items.isEmpty()) list->setCurrentItem(items.front());
    auto* overlay = Find<LayerInsightOverlay>(window, "LayerInsightOverlay");
    WaitUntil([&] { return overlay->insight().has_value(); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(KestrinIcon());
    SetUpJapaneseUi(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 7) {
        std::fprintf(stderr, "usage: screenshots_x11 OUT_DIR TAG DRAWING LONG_PATH_DRAWING BROKEN_DRAWING OUTPUT_FOLDER\n");
        return 2;
    }
    Camera camera(arguments[1], arguments[2]);
    const QString drawing = arguments[3];
    const QString longPathDrawing = arguments[4];
    const QString broken = arguments[5];

    MainWindow window;
    QtPrompter prompter(&window);
    bool runEnded = false;
    kestrin::desk::MainWindowController controller(window, prompter, window.dispatcher(),
                                                   {{}, [&] { runEnded = true; }});
    window.attach(controller);
    controller.load(kestrin::desk::StartupState{ToPath(arguments[6]), {ToUtf8(drawing)}});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "screenshots_x11: the main window was never shown\n");
        return 1;
    }
    // A frame the window manager drew makes the frame larger than the window.
    if (!WaitUntil([&] { return window.frameGeometry().height() > window.geometry().height(); }, 10000)) {
        std::fprintf(stderr, "screenshots_x11: no window manager frames the main window\n");
        return 1;
    }

    // Centred on the screen, as window managers place a new window.
    const QRect screenArea = window.screen()->availableGeometry();
    window.move(screenArea.center() - QPoint(window.frameGeometry().width() / 2, window.frameGeometry().height() / 2));
    QTest::qWait(300);

    // The main window with a corpus drawing highlighted: names and counts (three figures among
    // them) on the grid, the pointer's layer on the title line and in its tooltip.
    Highlight(window, drawing);
    for (const char* name : {"CheckL0_3", "CheckL0_7", "CheckL1_0"}) Find<QAbstractButton>(window, name)->click();
    QCheckBox* hovered = Find<QCheckBox>(window, "CheckL0_7");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), hovered->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(hovered, &enter);
    QToolTip::showText(hovered->mapToGlobal(QPoint(hovered->width() / 2, hovered->height() + 4)), hovered->toolTip(),
                       hovered);
    camera.shoot(QStringLiteral("main_window"));
    QToolTip::hideText();

    // "ファイル選択": the open dialog.
    WhenModalOpens<QFileDialog>([&](QFileDialog& dialog) {
        camera.shoot(QStringLiteral("file_dialog"));
        dialog.reject();
    });
    Find<QAbstractButton>(window, "Command1")->click();

    // A run without failures ends with the completion question; Yes keeps the window, with what
    // the run did on the progress bar and, in full, in its tooltip.
    WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
        camera.shoot(QStringLiteral("completion_question"));
        box.button(QMessageBox::Yes)->click();
    });
    Find<QAbstractButton>(window, "Command6")->click();
    WaitUntil([&] { return runEnded; });
    auto* progress = Find<QWidget>(window, "ProgressBar1");
    WaitUntil([&] { return window.isActiveWindow(); }, 3000);
    QTest::qWait(300);
    QEnterEvent enterBar(QPointF(5, 5), QPointF(5, 5), progress->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(progress, &enterBar);
    QToolTip::showText(progress->mapToGlobal(QPoint(progress->width() / 2, progress->height() + 4)), progress->toolTip(),
                       progress);
    camera.shoot(QStringLiteral("after_run"));
    QToolTip::hideText();

    // A typed output folder that does not exist.
    auto* path = Find<QLineEdit>(window, "Dir1Path");
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, QStringLiteral("/no/such/folder"));
    QTest::keyClick(path, Qt::Key_Return);
    camera.shoot(QStringLiteral("folder_not_found"));

    // The list with a drawing deep in folders beside a short entry: every row shows its file
    // name, the long one's whole path in its tooltip.
    controller.load(kestrin::desk::StartupState{{}, {ToUtf8(longPathDrawing), ToUtf8(broken)}});
    auto* list = Find<QListWidget>(window, "List1");
    const QList<QListWidgetItem*> longItems = list->findItems(longPathDrawing, Qt::MatchExactly);
    if (!longItems.isEmpty()) {
        const QRect row = list->visualItemRect(longItems.front());
        QToolTip::showText(list->viewport()->mapToGlobal(row.bottomLeft() + QPoint(20, 4)), longItems.front()->toolTip(),
                           list);
    }
    camera.shoot(QStringLiteral("list_long_and_short"));
    QToolTip::hideText();

    // The preview of that drawing, beside the centred main window.
    Highlight(window, longPathDrawing);
    Find<QAbstractButton>(window, "CommandPreview")->click();
    auto* preview = Find<PreviewWindow>(window, "PreviewWindow");
    WaitUntil([&] { return preview->canvas().drawing() != nullptr && preview->windowHandle()->isExposed(); });
    camera.shoot(QStringLiteral("preview_beside_centred"));
    preview->close();

    // A run over a damaged drawing: the reader's message, then the error report; the message
    // that a listed file cannot be opened, and the report still in front afterwards.
    runEnded = false;
    WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
        camera.shoot(QStringLiteral("read_failure"));
        box.buttons().first()->click();
    });
    Find<QAbstractButton>(window, "Command6")->click();
    WaitUntil([&] { return runEnded; });
    ErrorReportWindow* report = window.errorReport();
    if (report == nullptr) {
        std::fprintf(stderr, "screenshots_x11: no error report after a run over a damaged drawing\n");
        return 1;
    }
    report->activateWindow();
    WaitUntil([&] { return QApplication::activeWindow() == report; }, 3000);
    WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
        camera.shoot(QStringLiteral("open_failure"));
        box.buttons().first()->click();
    });
    prompter.warn(kestrin::messages::MainCaption(), kestrin::messages::CannotOpenFileMessage(ToUtf8(broken)));
    camera.shoot(QStringLiteral("error_report_after_box"));

    Find<QAbstractButton>(*report, "Command1")->click();

    // A second copy started with a drawing while the window is minimized: the drawing is listed
    // by its full path and the window is back in front.
    const QtInstanceLock lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    const QtHandoverServer handover(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                                    [&](const std::vector<std::string>& names) { controller.takeHandedOverNames(names); });
    if (lock.status() != kestrin::desk::InstanceLock::Status::acquired || !handover.isListening()) {
        std::fprintf(stderr, "screenshots_x11: cannot take the lock or listen for a second copy\n");
        return 1;
    }
    window.showMinimized();
    QTest::qWait(300);
    const QFileInfo handed(QFileInfo(drawing).dir(), QStringLiteral(u"Ａマンション25d.jww"));
    QProcess second;
    second.setWorkingDirectory(handed.absolutePath());
    second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrin"), {handed.fileName()});
    // The second copy names it from its current folder, which the system gives with links resolved.
    const QString listed = handed.canonicalFilePath();
    if (!second.waitForFinished(10000) ||
        !WaitUntil([&] { return !Find<QListWidget>(window, "List1")->findItems(listed, Qt::MatchExactly).isEmpty(); },
                   10000)) {
        std::fprintf(stderr, "screenshots_x11: the second copy's drawing was not listed\n");
        return 1;
    }
    WaitUntil([&] { return window.isActiveWindow(); }, 3000);
    camera.shoot(QStringLiteral("handover"));
    return camera.failed() ? 1 : 0;
}
