// The target list "List1": the drawings a run processes, in the rows the window core gives them,
// one selected at a time, accepting files dropped from the file manager. Every row shows its file
// name: a long path is shortened in its middle, and the tooltip has it whole.
#pragma once

#include <QFontMetrics>
#include <QListWidget>
#include <QStringList>

namespace kestrin::app {

class TargetList : public QListWidget {
    Q_OBJECT
public:
    explicit TargetList(QWidget* parent = nullptr);
    // Lets go of the model's signals first: the model goes with the list's base classes, and the
    // reset it announces then must not reach a list that is half gone.
    ~TargetList() override;

    // In list order.
    QStringList entries() const;
    // Each path becomes an entry at its row, in the order given, exactly as given, its whole path
    // in its tooltip.
    void insertEntries(const QList<QPair<int, QString>>& entries);

    // What row `row` shows: its path, shortened in the middle of its folders where the row is too
    // narrow, its file name kept (ElidePath).
    QString shownText(int row) const;
    QString shownText(const QString& path, const QFontMetrics& metrics, int rowWidth) const;

signals:
    // The local paths of everything dropped on the list, files and folders, in the drop's order.
    void pathsDropped(const QStringList& paths);
    // The Delete key, pressed in the list: the highlighted entry is to go, as "選択クリア" does.
    void deletePressed();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kestrin::app
