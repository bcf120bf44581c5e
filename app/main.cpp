// Kestrin: deletes, in one run over many Jw_cad drawings, every object on the chosen layers.
// The start-up entry of the Qt window: a second copy hands its drawings to the first and ends at
// once; the first shows the main window, an adapter over the window core, with the command line's
// drawings listed, and takes the drawings later copies hand over.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/japanese_ui_setup.h"
#include "app/main_window.h"
#include "app/qt_handover_client.h"
#include "app/qt_handover_server.h"
#include "app/qt_instance_lock.h"
#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "app/runtime_folder.h"
#include "app/target_list_echo.h"
#include "app/window_icon.h"
#include "app/window_snapshot.h"
#include "desk/main_window_controller.h"
#include "desk/startup.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace kestrin;
    app::NameRuntimeFolderWhereUnset();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(app::KestrinIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrin"));
    app::SetUpJapaneseUi(application);

    const std::vector<std::string> tokens =
        desk::CommandLineTokens(platform::ProgramArgumentText(), app::ToUtf8(QCoreApplication::arguments().mid(1)));
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const app::QtInstanceLock lock(runtimeFolder);
    if (!desk::ProgramStarts(lock.status())) {
        std::error_code noCurrentFolder;
        app::HandOverToRunningCopy(runtimeFolder,
                                   desk::NamesToHandOver(tokens, std::filesystem::current_path(noCurrentFolder)));
        return 0;
    }

    const std::filesystem::path home = app::ToPath(QDir::homePath());
    std::error_code noCurrentFolder;
    desk::StartupState startup =
        desk::StartupFromArguments(tokens, app::ToPath(QCoreApplication::applicationDirPath()), {home, home},
                                   std::filesystem::current_path(noCurrentFolder));
    // $XDG_CONFIG_HOME/kestrin, ~/.config/kestrin where it is unset.
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!configHome.isEmpty()) startup.userSettingsFolder = app::ToPath(configHome) / "kestrin";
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
    std::optional<app::QtHandoverServer> handover;
    if (lock.status() == desk::InstanceLock::Status::acquired) {
        handover.emplace(runtimeFolder, [&controller](const std::vector<std::string>& names) {
            controller.takeHandedOverNames(names);
        });
    }
    app::EchoTargetListFromEnvironment(window);
    controller.load(startup);
    window.show();
    app::TakeSnapshotWhenShown(window, app::SnapshotPathFromEnvironment());
    return QApplication::exec();
}
