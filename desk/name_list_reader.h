// Window core (no toolkit): reads the target list's layer names for the "名前で指定" view away from
// the window's thread, so that a long list never holds the window. A list is answered twice:
// first with the names from the headers (the rows and how many drawings have each, at once), then
// with the objects each name holds, once every drawing has been read whole. Only the newest list
// is read: a read of an older one ends at its next drawing and its answers are dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desk/dispatcher.h"
#include "desk/drawing_names.h"

namespace kestrin::desk {

struct NameListAnswer {
    DrawingNames read;
    bool objectsCounted = false;  // false: the headers' answer, every name holding 0 objects
};

// How a list is read; tests give reads that show when they are at work.
struct NameListReads {
    using Read = std::function<DrawingNames(const std::vector<std::string>&, const StopAsked&)>;
    Read names = ReadDrawingNames;
    Read objects = ReadDrawingNamesAndObjects;
};

class NameListReader {
public:
    // Called on the window's thread.
    using Answered = std::function<void(const NameListAnswer& answer)>;
    using ReadFunctions = NameListReads;

    // `dispatcher` outlives the reader: the reader waits for its thread as it goes.
    NameListReader(Dispatcher& dispatcher, Answered answered, NameListReads read = NameListReads());
    // Ends the read in work at its next drawing and waits for it.
    ~NameListReader();
    NameListReader(const NameListReader&) = delete;
    NameListReader& operator=(const NameListReader&) = delete;

    // Starts reading `entries`; an earlier list still in work is forgotten. Answers come after
    // the caller has returned.
    void request(std::vector<std::string> entries);
    // Forgets every request: nothing is answered until the next one.
    void cancel();
    // A list is being read, or its answers are on their way.
    bool reading() const { return answered_ < generation_; }

    struct Shared;

private:
    void finish(std::uint64_t generation, const NameListAnswer& answer);

    Answered answeredCallback_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;  // started by the first request
    std::uint64_t generation_ = 0;
    std::uint64_t answered_ = 0;  // the newest generation answered in full (objects counted)
};

}  // namespace kestrin::desk
