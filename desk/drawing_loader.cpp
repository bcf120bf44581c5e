#include "desk/drawing_loader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "messages/read_failure.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "platform/file_access.h"

namespace kestrin::desk {

// What the loader's thread works with. The thread and every answer on its way hold it, so it
// lives as long as the last of them, whether the loader is still there or not.
struct DrawingLoader::Shared {
    struct Request {
        std::uint64_t generation;
        std::string path;
    };
    std::shared_ptr<Dispatcher> dispatcher;
    ReadFunction read;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> next;        // the newest request not yet taken by the thread
    bool threadStarted = false;
    bool abandoned = false;             // the loader has gone: the thread ends after its read
    std::atomic<std::uint64_t> newest{0};  // a read of an older request is not started
    DrawingLoader* owner = nullptr;     // touched on the window's thread only

    // On the window's thread: the answer to a request, unless the loader has gone.
    void answer(std::uint64_t generation, const std::string& path, const DrawingRead& read) {
        if (owner != nullptr) owner->finish(generation, path, read);
    }
};

namespace {

using Shared = DrawingLoader::Shared;

// Changes when the file is written again, by a run that saves under the same name among others.
std::string FileStamp(const std::string& path) {
    const std::filesystem::path file = platform::PathFromUtf8(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return {};
    return std::to_string(size) + '@' + std::to_string(modified.time_since_epoch().count());
}

void ReadRequests(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->abandoned || shared->next.has_value(); });
        if (shared->abandoned) return;
        const Shared::Request request = std::move(*shared->next);
        shared->next.reset();
        lock.unlock();
        if (request.generation != shared->newest) continue;
        DrawingRead read = shared->read(request.path);
        shared->dispatcher->post(
            [shared, request, read = std::move(read)] { shared->answer(request.generation, request.path, read); });
    }
}

}  // namespace

DrawingRead ReadDrawingFile(const std::string& path) {
    auto context = std::make_unique<jww::DrawingContext>();
    JwwData& drawing = context->currentDrawing;
    ResetDrawing(drawing);
    const jww::ReadResult result = jww::ReadJwwFile(*context, path, drawing);
    if (!result) return DrawingRead{nullptr, messages::ReadFailureMessage(result.error())};
    return DrawingRead{std::make_shared<const JwwData>(std::move(drawing)), {}};
}

DrawingLoader::DrawingLoader(std::shared_ptr<Dispatcher> dispatcher, Callbacks callbacks, ReadFunction read)
    : callbacks_(std::move(callbacks)), shared_(std::make_shared<Shared>()) {
    shared_->dispatcher = std::move(dispatcher);
    shared_->read = std::move(read);
    shared_->owner = this;
}

DrawingLoader::~DrawingLoader() {
    std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
    shared_->abandoned = true;
    shared_->next.reset();
    shared_->wake.notify_all();
}

void DrawingLoader::request(const std::string& path) {
    const std::uint64_t generation = ++generation_;
    shared_->newest = generation;
    const std::string stamp = FileStamp(path);
    if (drawing_ && path == path_ && !stamp.empty() && stamp == stamp_) {
        shared_->dispatcher->post([shared = shared_, generation, path, read = DrawingRead{drawing_, {}}] {
            shared->answer(generation, path, read);
        });
        return;
    }
    pendingStamp_ = stamp;
    std::lock_guard lock(shared_->mutex);
    shared_->next = Shared::Request{generation, path};
    if (!shared_->threadStarted) {
        shared_->threadStarted = true;
        std::thread([shared = shared_] { ReadRequests(shared); }).detach();
    }
    shared_->wake.notify_one();
}

void DrawingLoader::cancel() {
    shared_->newest = ++generation_;
    std::lock_guard lock(shared_->mutex);
    shared_->next.reset();
}

void DrawingLoader::forget() {
    cancel();
    drawing_.reset();
    path_.clear();
    stamp_.clear();
}

void DrawingLoader::finish(std::uint64_t generation, const std::string& path, const DrawingRead& read) {
    if (generation != generation_) return;
    if (read.drawing != drawing_) stamp_ = pendingStamp_;
    drawing_ = read.drawing;
    path_ = drawing_ ? path : std::string();
    if (drawing_) {
        if (callbacks_.loaded) callbacks_.loaded(path, drawing_);
    } else if (callbacks_.failed) {
        callbacks_.failed(path, read.message);
    }
}

}  // namespace kestrin::desk
