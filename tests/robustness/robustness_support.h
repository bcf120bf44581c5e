// Helpers of the robustness tests: drawings built byte by byte, folder listings and child
// processes of kestrin-cli.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/jww_data.h"

namespace kestrin::testing {

std::string Le16(std::uint32_t value);
std::string Le32(std::uint32_t value);

// The header section of a default drawing in `version`, signature to the last header field.
std::string DefaultHeaderBytes(std::int32_t version);

// A drawing encoded in `version` with the writer's own tags.
std::string EncodedDrawing(JwwData drawing, std::int32_t version);

// The sample drawing with `extraLines` more lines on layer 0-0, so that it can be made larger
// than one write chunk.
JwwData LargeSampleDrawing(std::int32_t version, int extraLines);

// The names in a folder, sorted; with `hidden` false the names that start with a dot are left out.
std::vector<std::string> FolderNames(const std::filesystem::path& folder, bool hidden = true);

// The path of a program built beside the tests (kestrin-cli).
std::filesystem::path BuiltProgram(const std::string& name);

// A child process: started with its standard output and error sent to files (or /dev/null).
struct ChildResult {
    int exitCode = -1;      // -1 when it ended by a signal
    int signal = 0;         // the signal that ended it, 0 when it exited
    long peakMemoryKiB = 0;  // its largest resident set
};
pid_t StartChild(const std::vector<std::string>& arguments, const std::string& outputPath = "/dev/null");
ChildResult WaitChild(pid_t child);
ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& outputPath = "/dev/null");

// Runs a child as RunChild does, with a peak memory that is the child's own. (Linux carries a
// process's peak across exec, so a program started straight from a test would report at least the
// test's own peak; this one is started by a fresh, small helper process instead.)
ChildResult RunChildMeasuringPeak(const std::vector<std::string>& arguments);

// True in builds with the address or thread sanitizer, whose memory use is not the program's.
bool BuiltWithSanitizer();

}  // namespace kestrin::testing
