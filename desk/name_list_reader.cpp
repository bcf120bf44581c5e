#include "desk/name_list_reader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kestrin::desk {

// What the reader's thread works with; answers on their way hold it too, so that one arriving
// after the reader has gone finds no owner and is dropped.
struct NameListReader::Shared {
    struct Request {
        std::uint64_t generation;
        std::vector<std::string> entries;
    };
    Dispatcher* dispatcher = nullptr;
    ReadFunctions read;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> next;
    std::atomic<bool> ending{false};  // set under the mutex, also read by a read's stop check without it
    std::atomic<std::uint64_t> newest{0};
    NameListReader* owner = nullptr;  // touched on the window's thread only

    // On the window's thread: an answer, unless the reader has gone.
    void answer(std::uint64_t generation, const NameListAnswer& answer) {
        if (owner != nullptr) owner->finish(generation, answer);
    }
};

namespace {

using Shared = NameListReader::Shared;

void ReadRequests(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->ending || shared->next.has_value(); });
        if (shared->ending) return;
        const Shared::Request request = std::move(*shared->next);
        shared->next.reset();
        lock.unlock();

        const StopAsked stop = [&] { return shared->ending || shared->newest != request.generation; };
        for (const bool objects : {false, true}) {
            if (stop()) break;
            NameListAnswer answer{objects ? shared->read.objects(request.entries, stop)
                                          : shared->read.names(request.entries, stop),
                                  objects};
            if (stop()) break;  // cut short: what it read is not the list
            shared->dispatcher->post([shared, generation = request.generation, answer = std::move(answer)] {
                shared->answer(generation, answer);
            });
        }
    }
}

}  // namespace

NameListReader::NameListReader(Dispatcher& dispatcher, Answered answered, ReadFunctions read)
    : answeredCallback_(std::move(answered)), shared_(std::make_shared<Shared>()) {
    shared_->dispatcher = &dispatcher;
    shared_->read = std::move(read);
    shared_->owner = this;
}

NameListReader::~NameListReader() {
    shared_->owner = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ending = true;
        shared_->next.reset();
    }
    shared_->wake.notify_all();
    if (thread_.joinable()) thread_.join();
}

void NameListReader::request(std::vector<std::string> entries) {
    const std::uint64_t generation = ++generation_;
    shared_->newest = generation;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->next = Shared::Request{generation, std::move(entries)};
    }
    if (!thread_.joinable()) thread_ = std::thread([shared = shared_] { ReadRequests(shared); });
    shared_->wake.notify_one();
}

void NameListReader::cancel() {
    answered_ = shared_->newest = ++generation_;
    std::lock_guard lock(shared_->mutex);
    shared_->next.reset();
}

void NameListReader::finish(std::uint64_t generation, const NameListAnswer& answer) {
    if (generation != generation_) return;
    if (answer.objectsCounted) answered_ = generation;
    if (answeredCallback_) answeredCallback_(answer);
}

}  // namespace kestrin::desk
