// Hostile drawings: counts, sizes and lengths at the largest the reader's checks let through,
// and gzip data that inflates without end or lies about its size. kestrin-cli info must refuse
// each of them in bounded memory: at most 64 MiB plus three times the file's size.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>

#include "tests/robustness/robustness_support.h"
#include "tests/support/corpus.h"

namespace kestrin::testing {
namespace {

constexpr std::size_t kPadding = 16u << 20;  // the bytes behind a hostile count

std::string Padding(char fill) { return std::string(kPadding, fill); }

std::string Drawing700(const std::string& objectSection) { return DefaultHeaderBytes(700) + objectSection; }

std::string ImageSection(const std::string& name, const std::string& stored) {
    std::string name8{static_cast<char>(name.size())};
    return Le32(1) + name8 + name + Le32(static_cast<std::uint32_t>(stored.size())) + stored;
}

// Deflates `megabytes` MiB of zero bytes into a gzip member; with `finish` false the stream is
// left without its final block, so it never ends.
std::string GzipOfZeros(std::size_t megabytes, bool finish) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1u << 20, '\0');
    std::string out;
    std::string chunk(1u << 16, '\0');
    auto pump = [&](int flush) {
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    for (std::size_t i = 0; i < megabytes; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        pump(Z_NO_FLUSH);
    }
    pump(finish ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&stream);
    return out;
}

struct HostileCase {
    const char* what;
    std::string (*build)();
};

const HostileCase kCases[] = {
    {"object count at its largest",
     [] { return Drawing700("\xFF\xFF" + Le32(kPadding / 17) + Padding('\0')); }},
    {"block definition count at its largest",
     [] { return Drawing700(std::string(2, '\0') + "\xFF\xFF" + Le32(kPadding / 30) + Padding('\0')); }},
    {"image count at its largest",
     [] { return Drawing700(std::string(4, '\0') + Le32(kPadding / 5) + Padding('\xFF')); }},
    {"image size at its largest",
     [] { return Drawing700(std::string(4, '\0') + ImageSection("a.bmp", "") + Padding('\0')).replace(
              DefaultHeaderBytes(700).size() + 4 + 4 + 6, 4, Le32(0x7FFFFFFF)); }},
    {"memo length at its largest",
     [] { return "JwwData." + Le32(700) + "\xFF\xFF\xFF" + Le32(0xFFFFFFFF) + Padding('A'); }},
    {"memo as long as the file, then nothing",
     [] { return "JwwData." + Le32(700) + "\xFF\xFF\xFF" + Le32(kPadding) + Padding('A'); }},
    {"gzip image that inflates without end (2 GiB and no final block)",
     [] { return Drawing700(std::string(4, '\0') + ImageSection("a.bmp.gz", GzipOfZeros(2048, false))); }},
    {"gzip image whose trailer disagrees (512 MiB, declared 1 byte)",
     [] {
         std::string gzip = GzipOfZeros(512, true);
         gzip.replace(gzip.size() - 4, 4, Le32(1));
         return Drawing700(std::string(4, '\0') + ImageSection("a.bmp.gz", gzip));
     }},
};

TEST(HostileDrawing, IsRefusedInBoundedMemory) {
    TemporaryFolder folder;
    const std::string program = BuiltProgram("kestrin-cli").string();
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.build();
        const std::filesystem::path path = folder / "hostile.jww";
        WriteFileBytes(path, bytes);
        const ChildResult run = RunChildMeasuringPeak({program, "info", path.string()});
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1) << "the drawing must be refused";
        const double fileMiB = static_cast<double>(bytes.size()) / (1 << 20);
        const double peakMiB = static_cast<double>(run.peakMemoryKiB) / 1024;
        std::printf("[ memory   ] %-66s file %7.2f MiB, peak %7.1f MiB\n", c.what, fileMiB, peakMiB);
        // Sanitizers keep shadow memory and freed blocks of their own.
        if (!BuiltWithSanitizer()) {
            EXPECT_LE(peakMiB, 64 + 3 * fileMiB);
        }
    }
}

}  // namespace
}  // namespace kestrin::testing
