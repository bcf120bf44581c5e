// The picture of a drawing as an image, a PNG file or an SVG file.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "render/drawing_render.h"

namespace kestrin::render {

QImage RenderToImage(const JwwData& drawing, QSize size, const RenderOptions& options, const ViewTransform& view) {
    if (size.isEmpty()) return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;  // more than the memory allows
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RenderDrawing(painter, drawing, QRectF(QPointF(0, 0), QSizeF(size)), options, view);
    painter.end();
    return image;
}

bool RenderToPng(const JwwData& drawing, const QString& path, QSize size, const RenderOptions& options,
                 const ViewTransform& view) {
    const QImage image = RenderToImage(drawing, size, options, view);
    // The picture is opaque: without its alpha channel it is smaller and written faster.
    return !image.isNull() && image.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
}

bool RenderToSvg(const JwwData& drawing, const QString& path, QSize size, const RenderOptions& options,
                 const ViewTransform& view) {
    if (size.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QString::fromStdString(drawing.path));
    generator.setDescription(QStringLiteral("Jw_cad drawing"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    RenderDrawing(painter, drawing, QRectF(QPointF(0, 0), QSizeF(size)), options, view);
    painter.end();
    const bool flushed = file.flush();
    return flushed && file.error() == QFileDevice::NoError;
}

}  // namespace kestrin::render
