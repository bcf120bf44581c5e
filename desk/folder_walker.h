// Window core (no toolkit): walks folders given to the window for their drawings (as
// `kestrin-cli delete -r` does, batch::FindDrawings) on a thread of its own, so that a large
// project tree or a slow network share never stalls the window, and hands each walk's drawings
// to the window's thread through the dispatcher. Walks run one after the other and are answered
// in the order they were asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "batch/drawing_search.h"
#include "desk/dispatcher.h"

namespace kestrin::desk {

// What one walk found: the folders asked for and every drawing below them, each with its place
// in its folder's tree.
struct WalkedFolders {
    std::vector<std::string> folders;
    batch::FoundDrawings found;
};

class FolderWalker {
public:
    // `walked` is called on the window's thread.
    FolderWalker(Dispatcher& dispatcher, std::function<void(WalkedFolders)> walked);
    // A walk in work stops at its next folder and is awaited; answers on their way are dropped.
    ~FolderWalker();
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // Walks `folders` after the walks asked for before. The same folders asked for again while
    // their walk is still unanswered are walked once: a drop the system delivers twice (Wine
    // hands a drop to the window both as WM_DROPFILES and through OLE) counts its drawings once.
    void walk(std::vector<std::string> folders);
    // Forgets every walk asked for: none of them is answered.
    void cancel();
    // From a walk's request until its answer has been taken.
    bool walking() const { return asked_ != answered_; }

    struct Shared;

private:
    void answer(std::uint64_t number, WalkedFolders walked);

    std::shared_ptr<Shared> shared_;
    std::function<void(WalkedFolders)> walked_;
    std::thread thread_;
    std::uint64_t asked_ = 0;     // the number of the latest walk asked for
    std::uint64_t answered_ = 0;  // the number of the latest walk answered or forgotten
    std::vector<std::string> lastAsked_;  // the folders of walk number asked_
};

}  // namespace kestrin::desk
