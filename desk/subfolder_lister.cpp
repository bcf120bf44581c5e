/*
 * Lists subfolders on a detached thread for each request and posts the rows back through the
 * dispatcher. The threads and posted answers share ownership of one state block, so they may
 * outlast the lister. A request number, raised by each new request, decides which answer still
 * counts.
 */
#include "desk/subfolder_lister.h"

#include <atomic>
#include <thread>

#include "platform/file_access.h"
#include "platform/folder_listing.h"

namespace kestrin::desk {

// What the listing threads work with; each thread and each answer on its way holds it.
struct SubfolderLister::Shared {
    std::shared_ptr<Dispatcher> dispatcher;
    Listed listed;
    ListFunction list;
    std::atomic<std::uint64_t> newest{0};
    bool abandoned = false;  // touched on the window's thread only
};

SubfolderLister::SubfolderLister(std::shared_ptr<Dispatcher> dispatcher, Listed listed, ListFunction list)
    : shared_(std::make_shared<Shared>()) {
    shared_->dispatcher = std::move(dispatcher);
    shared_->listed = std::move(listed);
    shared_->list = list ? std::move(list) : ListFunction(platform::Subfolders);
}

SubfolderLister::~SubfolderLister() { shared_->abandoned = true; }

void SubfolderLister::request(const std::filesystem::path& folder) {
    const std::uint64_t generation = ++shared_->newest;
    const int depth = static_cast<int>(FolderChainRows(folder).size());
    std::thread([shared = shared_, folder, generation, depth] {
        std::vector<FolderRow> rows;
        for (const std::filesystem::path& subfolder : shared->list(folder)) {
            rows.push_back({subfolder, platform::PathToUtf8(subfolder.filename()), depth, false});
        }
        shared->dispatcher->post([shared, folder, generation, rows = std::move(rows)]() mutable {
            // Checked on delivery and not when the listing ends, so an answer already queued is
            // also dropped once a newer request is made or the lister is gone.
            if (shared->abandoned || generation != shared->newest) return;
            shared->listed(folder, std::move(rows));
        });
    }).detach();
}

}  // namespace kestrin::desk
