/*
 * Builds the report's rows for three endings of a run: carried out, refused with one message, and
 * refused because entries meet at one file. The last starts from the rows of a refused run without
 * a message and then fills in a text per meeting. In all three the entries' rows come first and
 * keep the list's order, so a row's index is its entry's index.
 */
#include "messages/report_rows.h"

#include "messages/folder_texts.h"
#include "messages/read_failure.h"
#include "messages/run_refusals.h"

namespace kestrin::messages {

std::vector<batch::ReportRow> ReportRowsOf(const batch::BatchResult& result,
                                           const std::vector<batch::UnreadableFolder>& unreadableFolders) {
    std::vector<batch::ReportRow> rows;
    rows.reserve(result.entries.size() + unreadableFolders.size());
    for (const batch::EntryOutcome& entry : result.entries) {
        // The error is dereferenced only when there is one; an entry without an error passes an
        // empty message.
        rows.push_back(batch::ReportRowOf(entry, entry.error ? ReadFailureMessage(*entry.error) : std::string()));
    }
    for (const batch::UnreadableFolder& folder : unreadableFolders) {
        // Only the folder, the result and the message are set; such a row stands for no drawing,
        // so its output stays as constructed.
        batch::ReportRow row;
        row.input = folder.folder;
        row.result = batch::ReportResult::unreadable;
        row.message = UnreadableFolderMessage(folder.folder, folder.detail);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<batch::ReportRow> ReportRowsOfRefusedRun(const std::vector<batch::RunEntry>& entries,
                                                     const batch::SaveSettings& save,
                                                     const std::vector<std::size_t>& involved,
                                                     const std::string& message) {
    // All rows exist before any message is given out, which lets `involved` index them directly.
    std::vector<batch::ReportRow> rows(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        rows[i].input = entries[i].input;
        rows[i].output = batch::OutputPath(entries[i], save);
        rows[i].result = batch::ReportResult::refused;
    }
    for (std::size_t i : involved) {
        // An index past the end is skipped, and a repeated one merely writes the same message
        // again.
        if (i < rows.size()) rows[i].message = message;
    }
    return rows;
}

std::vector<batch::ReportRow> ReportRowsOfMeetings(const std::vector<batch::RunEntry>& entries,
                                                   const batch::SaveSettings& save,
                                                   const std::vector<batch::MeetingEntries>& meetings) {
    std::vector<batch::ReportRow> rows = ReportRowsOfRefusedRun(entries, save, {}, "");
    for (const batch::MeetingEntries& meeting : meetings) {
        const std::string message =
            EntriesMeetMessage(meeting, entries[meeting.first].input, entries[meeting.second].input);
        for (std::size_t i : {meeting.first, meeting.second}) {
            // The test for an empty message makes the first meeting win. With meetings (0, 1) and
            // (1, 2), entry 1 keeps the text of the first and entry 2 gets that of the second.
            if (i < rows.size() && rows[i].message.empty()) rows[i].message = message;
        }
    }
    return rows;
}

}  // namespace kestrin::messages
