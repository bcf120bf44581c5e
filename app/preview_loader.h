// Reads the highlighted drawing for the layer insight and the preview, away from the window's
// thread so that a large drawing never stalls the window. Only the newest request is answered:
// a drawing highlighted and left again before its read ends is read no further than it got and
// never shown. The file is only ever opened for reading.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "model/jww_data.h"

namespace kestrin::app {

class DrawingLoader : public QObject {
    Q_OBJECT
public:
    explicit DrawingLoader(QObject* parent = nullptr);
    // Waits for a read still in work; its answer is dropped.
    ~DrawingLoader() override;

    // Starts reading `path`; an earlier request still unanswered is forgotten. The last drawing
    // read is answered again from memory while its file keeps its size and modification time.
    void request(const QString& path);
    // Forgets every request: nothing is answered until the next one.
    void cancel();

    // The last drawing read, and its path; null when the last answered request failed.
    std::shared_ptr<const JwwData> drawing() const { return drawing_; }
    QString path() const { return path_; }

signals:
    void loaded(const QString& path, std::shared_ptr<const JwwData> drawing);
    // The reader's message (the same text a run would show) when the drawing cannot be read.
    void failed(const QString& path, const QString& message);

private:
    void finish(quint64 generation, const QString& path, std::shared_ptr<const JwwData> drawing,
                const QString& message);

    QThreadPool pool_;
    std::atomic<quint64> generation_{0};
    std::shared_ptr<const JwwData> drawing_;
    QString path_;
    QString stamp_;         // size and modification time of path_'s file when it was read
    QString pendingStamp_;  // the same for the read in work
};

}  // namespace kestrin::app
