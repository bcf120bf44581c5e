// Kestrin: deletes, in one run over many Jw_cad drawings, every object on the chosen layers.
// The start-up entry: a second copy ends at once; the first shows the main window with the
// command line's drawings listed.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/instance_lock.h"
#include "app/kestrin_controller.h"
#include "app/main_window.h"
#include "app/qt_prompter.h"
#include "app/startup.h"
#include "app/window_snapshot.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace kestrin::app;
    QApplication application(argc, argv);

    const InstanceLock lock =
        AcquireInstanceLock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (lock.status == InstanceLock::Status::heldByOther) return 0;

    std::optional<QString> argumentText;
    if (const std::optional<std::string> text = kestrin::platform::ProgramArgumentText()) {
        argumentText = QString::fromStdString(*text);
    }
    const StartupState startup =
        StartupFromArguments(CommandLineTokens(argumentText, QCoreApplication::arguments().mid(1)),
                             QCoreApplication::applicationDirPath(), QDir::homePath());
    KestrinWindow window;
    QtPrompter prompter(&window);
    KestrinController controller(window, prompter);
    window.attach(controller);
    // Ends the program at once: windows that refuse to close (the error report) go all the same.
    QObject::connect(&controller, &KestrinController::programEnded, &application,
                     [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    controller.load(startup);
    window.show();
    TakeSnapshotWhenShown(window, SnapshotPathFromEnvironment());
    return QApplication::exec();
}
