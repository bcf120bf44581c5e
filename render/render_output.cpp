// The picture of a drawing as an image, a PNG file or an SVG file (the scene's own SVG, as on
// every system).
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "render/drawing_render.h"
#include "render_svg/svg_picture.h"

namespace kestrin::render {
namespace {

// Puts a picture made in memory in place through the same safe replace as every drawing the
// program writes: a failed or interrupted write leaves what was at `path` as it was.
Result<void, platform::FileError> WritePicture(const QString& path, const std::optional<QByteArray>& bytes) {
    if (!bytes) return Failure(platform::FileError{platform::FileFailure::notWritten, "the picture could not be drawn"});
    return platform::ReplaceFileSafely(platform::PathFromUtf8(path.toStdString()),
                                       std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
}

}  // namespace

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

std::optional<QByteArray> EncodePng(const JwwData& drawing, QSize size, const RenderOptions& options,
                                    const ViewTransform& view) {
    const QImage image = RenderToImage(drawing, size, options, view);
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is opaque: without its alpha channel it is smaller and written faster.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG")) return std::nullopt;
    return bytes;
}

std::optional<QByteArray> EncodeSvg(const JwwData& drawing, QSize size, const RenderOptions& options,
                                    const ViewTransform& view) {
    if (size.isEmpty()) return std::nullopt;
    render_svg::SvgPictureOptions picture;
    picture.width = size.width();
    picture.height = size.height();
    picture.lineWidth = options.lineWidth;
    picture.margin = options.margin;
    if (!options.frame.isNull()) {
        picture.frame = scene::Box{options.frame.x(), options.frame.y(), options.frame.width(), options.frame.height()};
    }
    picture.view = scene::ViewTransform{view.zoom, scene::Point{view.pan.x(), view.pan.y()}};
    picture.title = drawing.path;
    const std::string svg = render_svg::SceneToSvg(scene::BuildScene(drawing, SceneOptionsOf(options)), picture);
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

Result<void, platform::FileError> RenderToPng(const JwwData& drawing, const QString& path, QSize size,
                                              const RenderOptions& options, const ViewTransform& view) {
    return WritePicture(path, EncodePng(drawing, size, options, view));
}

Result<void, platform::FileError> RenderToSvg(const JwwData& drawing, const QString& path, QSize size,
                                              const RenderOptions& options, const ViewTransform& view) {
    return WritePicture(path, EncodeSvg(drawing, size, options, view));
}

}  // namespace kestrin::render
