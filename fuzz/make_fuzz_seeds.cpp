// Writes the starting inputs of the fuzz targets into OUT/<target>/: the sample drawing in every
// version, with and without images, for the drawing targets; its image sections, alone and in
// odd forms, for the image target; strings, counts and tags for the primitives target.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "jww/archive_primitives.h"
#include "jww/image_section.h"
#include "jww/jww_file.h"
#include "platform/gzip_inflate.h"
#include "tools/sample_drawing.h"

using namespace kestrin;
using namespace std::string_literals;

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ImageSection(const std::vector<std::pair<std::string, std::string>>& images) {
    JwwEntityStore store;
    for (const auto& [name, data] : images) {
        EmbeddedImage image;
        image.name = JwwString::FromUtf8(name);
        image.data = data;
        store.images.append(image);
    }
    std::string bytes;
    jww::ByteWriter out(bytes);
    // Written as stored: WriteImageSection would drop the ".gz" the reader is to inflate.
    out.i32(store.images.upperBound());
    for (const EmbeddedImage& image : store.images) {
        jww::WriteString(out, image.name);
        out.i32(static_cast<std::int32_t>(image.data.size()));
        out.bytes(image.data);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kestrin-fuzz-seeds OUT\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const std::int32_t version : {351, 420, 600, 700}) {
        for (const bool withImages : {false, true}) {
            if (withImages && version < 700) continue;
            JwwData drawing = tools::MakeSampleDrawing(version, withImages);
            jww::ArchiveTagState tags;
            const std::string bytes = jww::EncodeJwwDrawing(drawing, version, tags);
            const std::string name = "sample-" + std::to_string(version) + (withImages ? "-images" : "") + ".jww";
            Write(out / "fuzz_read_drawing" / name, bytes);
            Write(out / "fuzz_read_filter_write" / name, bytes);
        }
    }

    const std::string picture(3000, 'P');
    const std::string twoMembers = platform::DeflateGzip("first ") + platform::DeflateGzip("second");
    const std::filesystem::path images = out / "fuzz_image_section";
    Write(images / "empty", ImageSection({}));
    Write(images / "plain", ImageSection({{"a.bmp", "BM plain bytes"}}));
    Write(images / "gzip", ImageSection({{"a.bmp.gz", platform::DeflateGzip(picture)}, {"b.GZ", "kept as is"}}));
    Write(images / "members", ImageSection({{"two.jpg.gz", twoMembers}, {".gz", platform::DeflateGzip("")}}));
    // A UTF-16 name, and gzip data cut short.
    Write(images / "utf16", "\x01\0\0\0"s + JwwString::FromUtf8("画像.bmp.gz", StringForm::utf16).encoded() + "\x14\0\0\0"s +
                                platform::DeflateGzip("UTF-16 name").substr(0, 20));

    const std::filesystem::path primitives = out / "fuzz_archive_primitives";
    // Operation bytes: 0 count, 1 string, 2 class name, 3 object tag.
    Write(primitives / "counts", "\x00\x05\x00\x00\xFF\xFF\x40\x9C\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00"s);
    Write(primitives / "strings", "\x01\x03" "abc" "\x01\xFF\x04\x00" "wxyz" "\x01\xFF\xFE\xFF\x02" "a\0b\0"s + "\x01" +
                                      JwwString::FromUtf8(std::string(300, 'x'), StringForm::utf16).encoded());
    Write(primitives / "tags", "\x03\xFF\xFF\x58\x02\x08\x00" "CDataSen" "\x03\x01\x80" "\x03\xFF\x7F\x01\x00\x00\x80" "\x02\x04\x00" "CDat"s);
    return 0;
}
