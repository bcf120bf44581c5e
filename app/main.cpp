// Kestrin: deletes, in one run over many Jw_cad drawings, every object on the chosen layers.
// The start-up entry of the Qt window: a second copy ends at once; the first shows the main
// window, an adapter over the window core, with the command line's drawings listed.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/japanese_ui_setup.h"
#include "app/main_window.h"
#include "app/qt_instance_lock.h"
#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "app/window_snapshot.h"
#include "desk/main_window_controller.h"
#include "desk/startup.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace kestrin;
    QApplication application(argc, argv);
    app::SetUpJapaneseUi(application);

    const app::QtInstanceLock lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!desk::ProgramStarts(lock.status())) return 0;

    const desk::StartupState startup = desk::StartupFromArguments(
        desk::CommandLineTokens(platform::ProgramArgumentText(), app::ToUtf8(QCoreApplication::arguments().mid(1))),
        app::ToPath(QCoreApplication::applicationDirPath()), app::ToPath(QDir::homePath()));
    app::MainWindow window;
    app::QtPrompter prompter(&window);
    // Ends the program at once: windows that refuse to close (the error report) go all the same.
    desk::MainWindowController controller(window, prompter, window.dispatcher(),
                                          {[] {
                                               QMetaObject::invokeMethod(
                                                   qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
                                           },
                                           {}});
    window.attach(controller);
    controller.load(startup);
    window.show();
    app::TakeSnapshotWhenShown(window, app::SnapshotPathFromEnvironment());
    return QApplication::exec();
}
