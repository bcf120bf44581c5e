#include "app/qt_prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QUrl>

#include "app/qt_text.h"

namespace kestrin::app {
namespace {

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void ConfigureOpenDialog(QFileDialog& dialog, const QString& title, const QString& filter) {
    dialog.setWindowTitle(title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(filter);
    // The Windows dialog matches the pattern without regard to case. Only Qt's own dialog can
    // be told to do the same; the dialogs of the Linux desktops match it case-sensitively and
    // would hide PLAN.JWW.
    if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    }
}

void QtPrompter::warn(const std::string& title, const std::string& text) {
    ShowBox(parent_, QMessageBox::Warning, ToQString(title), ToQString(text), QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompter::inform(const std::string& title, const std::string& text) {
    ShowBox(parent_, QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompter::ask(const std::string& title, const std::string& text) {
    return ShowBox(parent_, QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

std::vector<std::string> QtPrompter::chooseFiles(const std::string& title, const std::string& filter) {
    QFileDialog dialog(parent_);
    ConfigureOpenDialog(dialog, ToQString(title), ToQString(filter));
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(ToUtf8(QDir::toNativeSeparators(file)));
    return chosen;
}

std::string QtPrompter::openFile(const std::filesystem::path& file) {
    const QString absolute = QFileInfo(ToQString(file)).absoluteFilePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolute))) return {};
    return ToUtf8(QStringLiteral(u"ファイルを開くことができませんでした。\n") + QDir::toNativeSeparators(absolute));
}

}  // namespace kestrin::app
