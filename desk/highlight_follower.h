// Window core (no toolkit): follows the highlighted entry of the target list for the layer grid's
// insight and the preview. A highlight is read once it has settled; while a run works nothing is
// read (the run may be replacing the very file) and the highlight is looked at again a little
// later; an answer for a drawing no longer highlighted is dropped; and when a run ends the
// highlighted drawing is read again, since the run may have rewritten it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desk/dispatcher.h"
#include "desk/drawing_loader.h"
#include "desk/layer_insight.h"
#include "desk/timer.h"
#include "model/jww_data.h"

namespace kestrin::desk {

// Highlights that follow each other quickly (a run moving through the list, an arrow key held
// down) read only the drawing the highlight stops on.
inline constexpr int kHighlightSettleMilliseconds = 120;
// While a run works no drawing is read; the highlight is looked at again this much later.
inline constexpr int kRunRetryMilliseconds = 300;

// What the windows show of the highlighted drawing.
struct HighlightedDrawing {
    enum class Status { none, reading, loaded, failed };
    Status status = Status::none;
    std::string path;                         // the highlighted entry (UTF-8); empty for none
    std::shared_ptr<const JwwData> drawing;   // when loaded
    std::string message;                      // when failed: the reader's message
    // What the grid shows: the insight of the drawing last answered for the highlight; kept
    // while the next one is read, gone when it cannot be read or nothing is highlighted.
    std::optional<LayerInsight> insight;
};

class HighlightFollower {
public:
    // Called on the window's thread whenever `shown()` changes; `answered` when the grid's insight
    // is affected too (a drawing or its failure has come, or nothing is highlighted), not only the
    // preview (a read has begun).
    using Changed = std::function<void(bool answered)>;

    HighlightFollower(std::shared_ptr<Dispatcher> dispatcher, Timers& timers, Changed changed,
                      DrawingLoader::ReadFunction read = ReadDrawingFile);

    // The highlight moved to `path` (empty: nothing is highlighted).
    void highlightMoved(const std::string& path);
    // A run starts or ends; at its end the highlighted drawing is read again.
    void setRunning(bool running);

    const HighlightedDrawing& shown() const { return shown_; }

private:
    void settled();
    void loaded(const std::string& path, const std::shared_ptr<const JwwData>& drawing);
    void failed(const std::string& path, const std::string& message);

    Changed changed_;
    DrawingLoader loader_;
    std::unique_ptr<Timer> timer_;
    std::string highlighted_;
    bool running_ = false;
    HighlightedDrawing shown_;
};

}  // namespace kestrin::desk
