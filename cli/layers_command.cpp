/*
 * Builds a cross-drawing table of layer and group names and prints it as text or JSON. The
 * drawings are read one after another into a single context, which ReadDrawingOrReport resets
 * before each read, and their names and object counts go into one inventory that outlives them.
 * The rows refer to drawings by number, and that number is an index into the list of files that
 * could be read, so both printers need that list beside the rows.
 */
#include "cli/layers_command.h"

#include <nlohmann/json.hpp>

#include "cli/read_failure_text.h"
#include "model/drawing_statistics.h"
#include "model/name_inventory.h"

namespace kestrin::cli {
namespace {

// The mask keeps the index inside the sixteen digits whatever comes in: 10 gives 'A', and 18 gives
// '2'.
char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

// "8-4" for a layer, "8" for a group.
std::string PositionText(const NamedPlace& place, bool group) {
    if (group) return std::string(1, HexDigit(place.position));
    const LayerAddress address = LayerAddress::AtIndex(place.position);
    return std::string{HexDigit(address.layerGroup), '-', HexDigit(address.layer)};
}

nlohmann::json RowsJson(const std::vector<const NameRow*>& rows, const std::vector<std::string>& files, bool group) {
    nlohmann::json list = nlohmann::json::array();
    for (const NameRow* row : rows) {
        nlohmann::json places = nlohmann::json::array();
        for (const NamedPlace& place : row->places) {
            nlohmann::json entry = {{"file", files[place.drawing]}, {"name", place.name}, {"objects", place.objects}};
            if (group) {
                // JSON carries positions as plain numbers, unlike the text output: group 10 is 10
                // here and "A" there.
                entry["group"] = place.position;
            } else {
                entry["group"] = LayerAddress::AtIndex(place.position).layerGroup;
                entry["layer"] = LayerAddress::AtIndex(place.position).layer;
            }
            places.push_back(std::move(entry));
        }
        list.push_back({{"folded", row->folded},
                        {"spellings", row->spellings},
                        {"drawings", row->drawingCount()},
                        {"objects", row->objects()},
                        {"places", std::move(places)}});
    }
    return list;
}

// A name's row, then one line per drawing that has it: the file, and each place there with
// its spelling and objects.
void RowsText(std::ostream& out, const char* title, const std::vector<const NameRow*>& rows,
              const std::vector<std::string>& files, bool group) {
    out << title << " (" << rows.size() << ")\n";
    for (const NameRow* row : rows) {
        out << "  " << row->folded << "\t" << row->drawingCount() << (row->drawingCount() == 1 ? " drawing, " : " drawings, ")
            << row->objects() << " objects\t";
        for (std::size_t i = 0; i < row->spellings.size(); ++i) out << (i ? " | " : "") << "\"" << row->spellings[i] << "\"";
        out << "\n";
        // The outer loop has no step of its own: the inner one moves i past the places of one
        // drawing. Its first pass always matches, because `drawing` was taken from that very
        // place, so the loop ends. A drawing gets a single line only if its places stand next to
        // each other in the row.
        for (std::size_t i = 0; i < row->places.size();) {
            const std::size_t drawing = row->places[i].drawing;
            out << "    " << files[drawing] << "\t";
            for (bool first = true; i < row->places.size() && row->places[i].drawing == drawing; ++i, first = false) {
                const NamedPlace& place = row->places[i];
                out << (first ? "" : ", ") << PositionText(place, group) << " \"" << place.name << "\" " << place.objects;
            }
            out << "\n";
        }
    }
}

}  // namespace

int RunLayers(const LayersOptions& options, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    NameInventory inventory;
    std::vector<std::string> read;
    jww::DrawingContext context;
    for (const std::string& file : options.files) {
        if (!ReadDrawingOrReport(context, file, err)) {
            exitCode = 1;
            continue;
        }
        const LayerObjectCounts counts = CountObjectsByLayer(context.currentDrawing.store.entities);
        // The number given is the index the file gets in `read` two lines below, so the two must
        // stay together. With a, b and c where b fails, c is number 1 and files[1] names it;
        // counting over options.files would name b.
        inventory.addDrawing(read.size(), context.currentDrawing.header, &counts);
        read.push_back(file);
    }
    if (options.json) {
        const nlohmann::json report = {{"files", read},
                                       {"layerNames", RowsJson(inventory.layerNames(), read, false)},
                                       {"groupNames", RowsJson(inventory.groupNames(), read, true)}};
        // Names come from drawings and file names from the command line, and dump throws on
        // invalid UTF-8 by default; with `replace` such bytes become U+FFFD and the report still
        // comes out.
        out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else {
        RowsText(out, "layer names", inventory.layerNames(), read, false);
        RowsText(out, "group names", inventory.groupNames(), read, true);
    }
    return exitCode;
}

}  // namespace kestrin::cli
