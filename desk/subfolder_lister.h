// Window core (no toolkit): lists the output folder's subfolders for Dir1 away from the window's
// thread, so that a network folder of thousands of entries, or a mapped drive whose server has
// gone (each look-up waits for the network's time-out), never stalls the window. Each request
// lists on a thread of its own, so a folder that hangs never holds up the next one; only the
// newest request is answered. A listing still at work when the lister goes is abandoned, not
// awaited: its answer is dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "desk/dispatcher.h"
#include "desk/output_folder.h"

namespace kestrin::desk {

class SubfolderLister {
public:
    // Called on the window's thread with the rows of `folder`'s subfolders, in the file
    // manager's order, one deeper than the folder's chain.
    using Listed = std::function<void(const std::filesystem::path& folder, std::vector<FolderRow> rows)>;
    using ListFunction = std::function<std::vector<std::filesystem::path>(const std::filesystem::path& folder)>;

    // `list` runs on the listing threads; tests give one that shows when it is at work.
    SubfolderLister(std::shared_ptr<Dispatcher> dispatcher, Listed listed, ListFunction list = {});
    ~SubfolderLister();
    SubfolderLister(const SubfolderLister&) = delete;
    SubfolderLister& operator=(const SubfolderLister&) = delete;

    // Starts listing the subfolders of `folder` (normalised); an earlier request still
    // unanswered is forgotten. The answer comes after the caller has returned.
    void request(const std::filesystem::path& folder);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace kestrin::desk
