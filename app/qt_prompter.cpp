#include "app/qt_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>

#include "app/qt_text.h"
#include "messages/error_report.h"

namespace kestrin::app {
namespace {

constexpr QSize kFileDialogSize(820, 480);
// The room a title bar's icon and buttons take beside the title.
constexpr int kTitleBarButtons = 110;
constexpr int kPlacesWidth = 130;

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
            const QString& checkCaption = {}, bool* checked = nullptr) {
    QMessageBox box(icon, title, text, buttons, parent);
    if (checked != nullptr) {
        auto* check = new QCheckBox(checkCaption);  // the box takes it over
        check->setObjectName(QStringLiteral("StopShowing"));
        box.setCheckBox(check);
    }
    box.setDefaultButton(defaultButton);
    // The window system titles the box with the main window's caption, in a bold face and beside
    // its buttons; a box only as wide as its text would cut the caption.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Title bars often use a larger face than the window's own: a quarter to spare.
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) * 5 / 4 + kTitleBarButtons;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    const int answer = box.exec();
    if (checked != nullptr) *checked = box.checkBox() != nullptr && box.checkBox()->isChecked();
    // The window the box answered comes back to the front, whatever the window system would
    // activate next.
    if (parent != nullptr && parent->isVisible()) {
        parent->raise();
        parent->activateWindow();
    }
    return answer;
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
        // Qt's own dialog opens too small for its Japanese texts: the places ("コンピュータ")
        // and the modification time ("2026/12/20 12:48") were cut.
        dialog.resize(kFileDialogSize);
        if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
            splitter->setSizes({kPlacesWidth, kFileDialogSize.width() - kPlacesWidth});
        }
        if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            details->header()->setStretchLastSection(true);
        }
    }
}

QWidget* QtPrompter::boxParent() const {
    QWidget* active = QApplication::activeWindow();
    if (parent_ == nullptr || active == nullptr) return parent_;
    for (QWidget* owner = active; owner != nullptr; owner = owner->parentWidget()) {
        if (owner == parent_) return active;
    }
    return parent_;
}

void QtPrompter::warn(const std::string& title, const std::string& text) {
    ShowBox(boxParent(), QMessageBox::Warning, ToQString(title), ToQString(text), QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompter::inform(const std::string& title, const std::string& text) {
    ShowBox(boxParent(), QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompter::informOfferingToStop(const std::string& title, const std::string& text,
                                      const std::string& stopCaption) {
    bool stop = false;
    ShowBox(boxParent(), QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok, QMessageBox::Ok,
            ToQString(stopCaption), &stop);
    return stop;
}

bool QtPrompter::ask(const std::string& title, const std::string& text) {
    return ShowBox(boxParent(), QMessageBox::NoIcon, ToQString(title), ToQString(text),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

std::vector<std::string> QtPrompter::chooseFiles(const std::string& title, const std::string& filter) {
    QFileDialog dialog(boxParent());
    ConfigureOpenDialog(dialog, ToQString(title), ToQString(filter));
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(ToUtf8(QDir::toNativeSeparators(file)));
    return chosen;
}

std::string QtPrompter::chooseFolder(const std::string& title) {
    QFileDialog dialog(boxParent());
    dialog.setWindowTitle(ToQString(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // As the open dialog for files: Qt's own where the desktop's would be of another make.
    if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(kFileDialogSize);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToUtf8(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

std::string QtPrompter::chooseFileToOpen(const std::string& title, const std::string& filter) {
    QFileDialog dialog(boxParent(), ToQString(title), QString(), ToQString(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToUtf8(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

std::string QtPrompter::chooseFileToSave(const std::string& title, const std::string& filter,
                                         const std::string& extension) {
    QFileDialog dialog(boxParent(), ToQString(title), QString(), ToQString(filter));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQString(extension).remove(0, extension.starts_with('.') ? 1 : 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToUtf8(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

Result<void, std::string> QtPrompter::openFile(const std::filesystem::path& file) {
    const QString absolute = QFileInfo(ToQString(file)).absoluteFilePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolute))) return {};
    return Failure(messages::CannotOpenFileMessage(ToUtf8(QDir::toNativeSeparators(absolute))));
}

}  // namespace kestrin::app
