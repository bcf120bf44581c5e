// The least a batch tool that writes safely does for each file: read it whole, write the bytes to
// a temporary file beside the output and rename that over the output. Seven system calls a file:
// open, read, close, open, write, close, rename. No check, no flush, no error message beyond the
// exit status: it is what `kestrin-cli delete` is measured against.
// Usage: kestrin-safe-copy-floor OUTPUT_FOLDER PREFIX FILE...
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER PREFIX FILE...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string prefix = argv[2];
    // Larger than any drawing of the corpus, so that one read takes a whole file.
    std::vector<char> buffer(std::size_t{64} << 20);
    const std::string temporary = folder + "/.floor.tmp";
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const char* input = argv[i];
        const char* slash = std::strrchr(input, '/');
        const std::string output = folder + "/" + prefix + (slash ? slash + 1 : input);
        const int in = ::open(input, O_RDONLY | O_CLOEXEC);
        if (in < 0) { ++failures; continue; }
        const ssize_t size = ::read(in, buffer.data(), buffer.size());
        ::close(in);
        if (size < 0) { ++failures; continue; }
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0) { ++failures; continue; }
        const bool written = ::write(out, buffer.data(), static_cast<std::size_t>(size)) == size;
        ::close(out);
        if (!written || ::rename(temporary.c_str(), output.c_str()) != 0) {
            ::unlink(temporary.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
