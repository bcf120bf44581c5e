// The target list "List1": the drawings a run processes, in the rows the window core gives them,
// one selected at a time, accepting files dropped from the file manager.
#pragma once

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
    // in its tooltip. The list then scrolls to the end of its longest name.
    void insertEntries(const QList<QPair<int, QString>>& entries);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The width of the widest entry's row, in pixels: every row is drawn that wide.
    int widestEntry() const { return widest_; }

signals:
    // The local paths of everything dropped on the list, files and folders, in the drop's order.
    void pathsDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void updateGeometries() override;

private:
    void measureEntry(const QString& path);

    bool showEndsOfNames_ = false;
    int widest_ = 0;
};

}  // namespace kestrin::app
