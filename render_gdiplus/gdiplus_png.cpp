/*
 * Paints a scene into a bitmap in memory, lets GDI+ encode it into a memory stream and copies the
 * bytes out. The encoder is looked up before the bitmap is made, so that no painting is wasted
 * without one. A failure in any of the checked steps ends in nullopt, never in part of a picture.
 */
#include "render_gdiplus/gdiplus_png.h"

#include <memory>
#include <vector>

namespace kestrin::render_gdiplus {
namespace {

// The class id of GDI+'s encoder for "image/png", looked up among the encoders it has.
std::optional<CLSID> PngEncoder() {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0 || bytes == 0) return std::nullopt;
    // The entries' strings lie in this same buffer, which is why GDI+ asks for more than `count`
    // entries' worth of bytes. The class id is returned as a copy and outlives it.
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return std::nullopt;
    for (UINT i = 0; i < count; ++i) {
        if (encoders[i].MimeType != nullptr && std::wstring_view(encoders[i].MimeType) == L"image/png") {
            return encoders[i].Clsid;
        }
    }
    return std::nullopt;
}

struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};

// What was written into a stream in memory.
std::optional<std::string> ContentsOf(IStream& stream) {
    STATSTG stat{};
    if (stream.Stat(&stat, STATFLAG_NONAME) != S_OK) return std::nullopt;
    const ULONGLONG size = stat.cbSize.QuadPart;
    // An empty stream counts as a failure, and the upper limit keeps the size within the ULONG
    // that Read takes.
    if (size == 0 || size > 0x7FFFFFFF) return std::nullopt;
    LARGE_INTEGER start{};
    // Writing has moved the stream's position, and Read starts from wherever it stands.
    if (stream.Seek(start, STREAM_SEEK_SET, nullptr) != S_OK) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ULONG read = 0;
    if (stream.Read(bytes.data(), static_cast<ULONG>(size), &read) != S_OK || read != size) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> EncodeScenePng(const scene::Scene& scene, int width, int height, const PaintStyle& style,
                                          const scene::ViewTransform& view) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::optional<CLSID> encoder = PngEncoder();
    if (!encoder) return std::nullopt;
    // The picture is opaque: without an alpha channel it is smaller and written faster.
    Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return std::nullopt;  // more than the memory allows
    {
        // The graphics ends with this block, so that it has let go of the bitmap before Save reads
        // it.
        Gdiplus::Graphics graphics(&bitmap);
        if (graphics.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
        PaintScene(graphics, scene, scene::Box{0, 0, static_cast<double>(width), static_cast<double>(height)}, view,
                   style);
    }
    IStream* raw = nullptr;
    // TRUE makes the stream free its memory on the last Release, so the bytes must be copied out
    // while `stream` lives.
    if (CreateStreamOnHGlobal(nullptr, TRUE, &raw) != S_OK || raw == nullptr) return std::nullopt;
    const std::unique_ptr<IStream, StreamRelease> stream(raw);
    if (bitmap.Save(stream.get(), &*encoder, nullptr) != Gdiplus::Ok) return std::nullopt;
    return ContentsOf(*stream);
}

}  // namespace kestrin::render_gdiplus
