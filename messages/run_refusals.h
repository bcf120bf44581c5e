// What the user is told when a run is refused before any file is touched: the message table of
// the box check, and the refusals of new-name settings that would not keep the originals or
// would lead the outputs out of the output folder.
#pragma once

#include <string>
#include <string_view>

#include "batch/meeting_entries.h"
#include "batch/name_text_check.h"
#include "model/layer_selection.h"

namespace kestrin::messages {

// The texts of the message table, numbers 1 to 14; an empty text for any other number. A run's
// refusals show four of them; the others belong to the table all the same.
std::string_view MessageTable(int messageNumber);

// The message a refused run shows, from the table.
std::string_view RunRefusalMessage(RunRefusal refusal);

// A new-name run whose output would be an entry's own file, naming the entry.
std::string WrittenOverItselfMessage(const std::string& entry);

// A run refused because two entries would meet at one file (batch::EntriesMeetingAtOneFile),
// naming both entries, `firstEntry` the one written to the meeting's output.
std::string EntriesMeetMessage(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                               const std::string& secondEntry);

// A new-name run whose prefix or suffix cannot make plain file names, saying why and naming the
// text.
std::string NameTextRefusalMessage(batch::NameTextFault fault, const std::string& text);

}  // namespace kestrin::messages
