// Window core (no toolkit): reads the highlighted drawing for the layer insight and the preview,
// away from the window's thread, so that a large drawing never stalls the window. Only the newest
// request is answered: a drawing highlighted and left again before its read ends is never shown.
// A read still in work when the loader goes is abandoned, not awaited: its thread finishes alone
// with what it shares with nobody but the dispatcher, and its answer is dropped, so nothing holds
// the program's end. The file is only ever opened for reading.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "desk/dispatcher.h"
#include "model/jww_data.h"

namespace kestrin::desk {

struct DrawingRead {
    std::shared_ptr<const JwwData> drawing;  // null when it could not be read
    std::string message;                     // then the reader's message, as a message box shows it
};

// Reads a drawing from its file (a UTF-8 path).
DrawingRead ReadDrawingFile(const std::string& path);

class DrawingLoader {
public:
    // Called on the window's thread.
    struct Callbacks {
        std::function<void(const std::string& path, const std::shared_ptr<const JwwData>& drawing)> loaded;
        std::function<void(const std::string& path, const std::string& message)> failed;
    };
    using ReadFunction = std::function<DrawingRead(const std::string& path)>;

    // `read` runs on the loader's own thread; tests give one that shows when it is at work.
    DrawingLoader(std::shared_ptr<Dispatcher> dispatcher, Callbacks callbacks, ReadFunction read = ReadDrawingFile);
    ~DrawingLoader();
    DrawingLoader(const DrawingLoader&) = delete;
    DrawingLoader& operator=(const DrawingLoader&) = delete;

    // Starts reading `path`; an earlier request still unanswered is forgotten. The last drawing
    // read is answered again from memory while its file keeps its size and modification time.
    // Answers always come after the caller has returned.
    void request(const std::string& path);
    // Forgets every request: nothing is answered until the next one.
    void cancel();
    // Forgets every request and the drawing last read: the next request reads its file again.
    void forget();

    // The last drawing read, and its path; null and empty when the last answered request failed.
    std::shared_ptr<const JwwData> drawing() const { return drawing_; }
    const std::string& path() const { return path_; }

    struct Shared;

private:
    void finish(std::uint64_t generation, const std::string& path, const DrawingRead& read);

    Callbacks callbacks_;
    std::shared_ptr<Shared> shared_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<const JwwData> drawing_;
    std::string path_;
    std::string stamp_;         // size and modification time of path_'s file when it was read
    std::string pendingStamp_;  // the same for the read in work
};

}  // namespace kestrin::desk
