/*
 * Turns highlight moves and run changes into drawing reads, and their answers into the state that
 * shown() returns. highlightMoved() only notes the path and starts the timer; settled() then asks
 * the loader, whose answer arrives in loaded() or failed(). `highlighted_` changes at once but
 * `shown_.path` only when the timer fires, so the two can differ in between.
 */
#include "desk/highlight_follower.h"

#include <utility>

#include "batch/output_path.h"

namespace kestrin::desk {

HighlightFollower::HighlightFollower(std::shared_ptr<Dispatcher> dispatcher, Timers& timers, Changed changed,
                                     DrawingLoader::ReadFunction read)
    : changed_(std::move(changed)),
      loader_(std::move(dispatcher),
              {[this](const std::string& path, const std::shared_ptr<const JwwData>& drawing) { loaded(path, drawing); },
               [this](const std::string& path, const std::string& message) { failed(path, message); }},
              std::move(read)),
      timer_(timers.make([this] { settled(); })) {}

void HighlightFollower::highlightMoved(const std::string& path) {
    highlighted_ = path;
    timer_->start(kHighlightSettleMilliseconds);
}

void HighlightFollower::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    if (running) {
        loader_.cancel();
        return;
    }
    // Here cancel() would not do: the loader could then answer from memory if the rewritten file
    // kept its size and time.
    loader_.forget();
    timer_->start(0);
}

void HighlightFollower::settled() {
    if (running_) {
        timer_->start(kRunRetryMilliseconds);
        return;
    }
    if (highlighted_.empty()) {
        loader_.cancel();
        if (shown_.status == HighlightedDrawing::Status::none && !shown_.insight) return;
        shown_ = {};
        if (changed_) changed_(true);
        return;
    }
    // After a run the path is the same, so the old drawing stays shown until the new answer comes.
    // For a new path the drawing goes at once and the insight stays.
    if (shown_.path != highlighted_) {
        shown_.status = HighlightedDrawing::Status::reading;
        shown_.path = highlighted_;
        shown_.drawing.reset();
        shown_.message.clear();
        if (changed_) changed_(false);
    }
    loader_.request(highlighted_);
}

void HighlightFollower::loaded(const std::string& path, const std::shared_ptr<const JwwData>& drawing) {
    // While the timer for the next highlight runs, the loader still counts the previous read as
    // its newest, so the path has to be compared here.
    if (path != highlighted_) return;
    shown_.status = HighlightedDrawing::Status::loaded;
    shown_.path = path;
    shown_.drawing = drawing;
    shown_.message.clear();
    shown_.insight = MakeLayerInsight(*drawing, batch::EntryFileName(path));
    if (changed_) changed_(true);
}

void HighlightFollower::failed(const std::string& path, const std::string& message) {
    if (path != highlighted_) return;
    shown_.status = HighlightedDrawing::Status::failed;
    shown_.path = path;
    shown_.drawing.reset();
    shown_.message = message;
    shown_.insight.reset();
    if (changed_) changed_(true);
}

}  // namespace kestrin::desk
