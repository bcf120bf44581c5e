// The picture of a drawing as an image, a PNG file or an SVG file (the scene's own SVG, as on
// every system).
#include <QFile>
#include <QImage>
#include <QPainter>

#include "render/drawing_render.h"
#include "scene/svg_picture.h"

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
    scene::SvgPictureOptions picture;
    picture.width = size.width();
    picture.height = size.height();
    picture.lineWidth = options.lineWidth;
    picture.margin = options.margin;
    if (!options.frame.isNull()) {
        picture.frame = scene::Box{options.frame.x(), options.frame.y(), options.frame.width(), options.frame.height()};
    }
    picture.view = scene::ViewTransform{view.zoom, scene::Point{view.pan.x(), view.pan.y()}};
    picture.title = drawing.path;
    const std::string svg = scene::SceneToSvg(scene::BuildScene(drawing, SceneOptionsOf(options)), picture);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qint64 written = file.write(svg.data(), static_cast<qint64>(svg.size()));
    const bool flushed = file.flush();
    return written == static_cast<qint64>(svg.size()) && flushed && file.error() == QFileDevice::NoError;
}

}  // namespace kestrin::render
