// Writes drawings whose one kept image inflates to a given size, stored compressed (as Jw_cad
// stores images) and written back compressed: what makes a job hold many times a small file's
// size while the output stays small. For bench/memory_budget.sh.
// Usage: kestrin-bench-image-drawings FOLDER COUNT MIB
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "jww/jww_file.h"
#include "platform/file_access.h"
#include "tools/sample_drawing.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT MIB\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    const std::size_t bytes = static_cast<std::size_t>(std::atoll(argv[3])) << 20;
    kestrin::JwwData drawing = kestrin::tools::MakeSampleDrawing(700, true);
    // The photograph's text lies on layer 0-2; a name still ending in ".gz" once its last ".gz"
    // is taken off is written compressed again.
    drawing.store.images[2].name = kestrin::JwwString::FromUtf8("b.jpg.gz.gz");
    drawing.store.images[2].data = std::string(bytes, 'J');
    for (kestrin::CDataMoji& text : drawing.store.entities.moji) {
        if (text.text.utf8().find("b.jpg") != std::string::npos) {
            text.text = kestrin::JwwString::FromUtf8("^@BM%temp%b.jpg.gz,60,40,0,0,1,0");
        }
    }
    kestrin::jww::ArchiveTagState tags;
    const std::string file = kestrin::jww::EncodeJwwDrawing(drawing, 700, tags);
    for (int i = 0; i < count; ++i) {
        const auto path = folder / ("photo" + std::to_string(i) + ".jww");
        if (!kestrin::platform::ReplaceFileSafely(path, file)) return 1;
    }
    std::printf("%d drawings of %zu bytes, each image inflating to %zu bytes\n", count, file.size(), bytes);
    return 0;
}
