#include "app/preview_loader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include "jww/jww_file.h"
#include "messages/read_failure.h"
#include "model/store_operations.h"

namespace kestrin::app {
namespace {

// Changes when the file is written again, by a run that saves under the same name among others.
QString FileStamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return QString::number(info.size()) + u'@' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

}  // namespace

DrawingLoader::DrawingLoader(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

DrawingLoader::~DrawingLoader() {
    ++generation_;
    pool_.clear();
    pool_.waitForDone();
}

void DrawingLoader::request(const QString& path) {
    const quint64 generation = ++generation_;
    const QString stamp = FileStamp(path);
    if (drawing_ && path == path_ && !stamp.isEmpty() && stamp == stamp_) {
        // Answered after the caller has returned, as a read would be.
        QMetaObject::invokeMethod(
            this, [this, generation, path, drawing = drawing_] { finish(generation, path, drawing, {}); },
            Qt::QueuedConnection);
        return;
    }
    pool_.clear();  // reads waiting for the thread are not wanted any more
    pendingStamp_ = stamp;
    pool_.start([this, generation, path] {
        if (generation != generation_) return;
        auto context = std::make_unique<jww::DrawingContext>();
        JwwData& drawing = context->currentDrawing;
        ResetDrawing(drawing);
        const jww::ReadResult result = jww::ReadJwwFile(*context, path.toStdString(), drawing);
        std::shared_ptr<const JwwData> read;
        QString message;
        if (result) {
            read = std::make_shared<const JwwData>(std::move(drawing));
        } else {
            message = QString::fromStdString(messages::ReadFailureMessage(result.error()));
        }
        // The loader outlives this task (its destructor waits), and a queued call to it after
        // that is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, generation, path, read, message] { finish(generation, path, read, message); },
            Qt::QueuedConnection);
    });
}

void DrawingLoader::cancel() {
    ++generation_;
    pool_.clear();
}

void DrawingLoader::finish(quint64 generation, const QString& path, std::shared_ptr<const JwwData> drawing,
                           const QString& message) {
    if (generation != generation_) return;
    if (drawing != drawing_) stamp_ = pendingStamp_;
    drawing_ = drawing;
    path_ = drawing ? path : QString();
    if (drawing) {
        emit loaded(path, std::move(drawing));
    } else {
        emit failed(path, message);
    }
}

}  // namespace kestrin::app
