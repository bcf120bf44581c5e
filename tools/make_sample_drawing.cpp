// Writes the sample drawing: make-sample OUT.jww [VERSION]
#include <cstdlib>
#include <iostream>

#include "jww/jww_file.h"
#include "tools/sample_drawing.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: kestrin-make-sample OUT.jww [351|420|600|700]\n";
        return 2;
    }
    // atoi gives 0 for text that isn't a number, so a mistyped version is left to the check below
    // to judge.
    const std::int32_t version = argc == 3 ? std::atoi(argv[2]) : 600;
    if (!kestrin::jww::IsSupportedVersion(version)) {
        std::cerr << "kestrin-make-sample: the version must be 351, 420, 600 or 700\n";
        return 2;
    }
    // Only versions from 700 up get the embedded images; the default 600 is written without them.
    kestrin::JwwData drawing = kestrin::tools::MakeSampleDrawing(version, version >= 700);
    kestrin::jww::DrawingContext context;
    // Bad arguments end with 2, a failed write with 1.
    const auto written = kestrin::jww::WriteJwwFile(context, argv[1], drawing, version);
    if (!written) {
        std::cerr << argv[1] << ": cannot be written (" << written.error().detail << ")\n";
        return 1;
    }
    return 0;
}
