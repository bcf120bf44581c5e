/*
 * Passes folder walks from the window's thread to one worker thread and their results back through
 * the dispatcher. walk() queues a numbered request, WalkRequests takes the requests in order, and
 * answer() hands a result on unless its number has been forgotten. The mutex guards the queue and
 * `ending`; `stop` is atomic because a walk reads it without the lock. Posted answers hold Shared
 * too, so they can still look at `owner` after the walker has gone.
 */
#include "desk/folder_walker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace kestrin::desk {

// What the walking thread works with; it and every answer on its way hold it.
struct FolderWalker::Shared {
    explicit Shared(Dispatcher& d) : dispatcher(d) {}

    Dispatcher& dispatcher;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::uint64_t, std::vector<std::string>>> requests;
    bool ending = false;           // the walker has gone: the thread ends
    std::atomic<bool> stop{false};  // the walk in work is no longer wanted
    FolderWalker* owner = nullptr;  // touched on the window's thread only
};

namespace {

using Shared = FolderWalker::Shared;

void WalkRequests(const std::shared_ptr<Shared>& shared, const std::function<void(std::uint64_t, WalkedFolders)>& post) {
    for (;;) {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->ending || !shared->requests.empty(); });
        if (shared->ending) return;
        auto [number, folders] = std::move(shared->requests.front());
        shared->requests.pop_front();
        // Cleared under the lock that took the request: a cancel() before this finds the request
        // still queued, and one after it sets `stop` again for this walk.
        shared->stop = false;
        lock.unlock();
        Result<batch::FoundDrawings, batch::FolderNamed> found = batch::FindDrawings(folders, true, &shared->stop);
        if (shared->stop) continue;
        // With folders walked, no name is refused.
        post(number, WalkedFolders{std::move(folders), std::move(found).value()});
    }
}

}  // namespace

FolderWalker::FolderWalker(Dispatcher& dispatcher, std::function<void(WalkedFolders)> walked)
    : shared_(std::make_shared<Shared>(dispatcher)), walked_(std::move(walked)) {
    shared_->owner = this;
}

FolderWalker::~FolderWalker() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->owner = nullptr;
        shared_->ending = true;
        shared_->stop = true;
        shared_->wake.notify_all();
    }
    // Joined outside the lock, since the thread needs the mutex to wake and see `ending`.
    if (thread_.joinable()) thread_.join();
}

void FolderWalker::walk(std::vector<std::string> folders) {
    // Only the latest request is compared: A, A makes one walk, but A, B, A makes three.
    if (walking() && folders == lastAsked_) return;
    lastAsked_ = folders;
    const std::uint64_t number = ++asked_;
    std::lock_guard lock(shared_->mutex);
    shared_->requests.emplace_back(number, std::move(folders));
    if (!thread_.joinable()) {
        thread_ = std::thread([shared = shared_] {
            WalkRequests(shared, [&shared](std::uint64_t number, WalkedFolders walked) {
                shared->dispatcher.post([shared, number, walked = std::move(walked)]() mutable {
                    if (shared->owner != nullptr) shared->owner->answer(number, std::move(walked));
                });
            });
        });
    }
    shared_->wake.notify_one();
}

void FolderWalker::cancel() {
    // Numbers up to asked_ now count as answered: with asked_ at 3 and answered_ at 1, walks 2 and
    // 3 are dropped and the next is 4.
    answered_ = asked_;
    std::lock_guard lock(shared_->mutex);
    shared_->requests.clear();
    shared_->stop = true;
}

void FolderWalker::answer(std::uint64_t number, WalkedFolders walked) {
    if (number <= answered_) return;  // forgotten
    // Set before the callback, so that a callback asking for the same folders again is not turned
    // away as a repeat of this walk.
    answered_ = number;
    if (walked_) walked_(std::move(walked));
}

}  // namespace kestrin::desk
