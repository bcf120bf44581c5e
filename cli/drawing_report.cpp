/*
 * Builds the description of one drawing twice over, as a JSON value and as indented text, from the
 * same header and entity store. Both forms share the helpers for object counts and block members,
 * and both take per-layer numbers from one CountObjectsByLayer result. They differ in coverage:
 * the JSON lists every layer, while the text leaves out layers that have neither objects nor a
 * name.
 */
#include "cli/drawing_report.h"

#include <sstream>

#include "model/drawing_statistics.h"
#include "model/object_kinds.h"

namespace kestrin::cli {
namespace {

// Any form other than utf16 is reported as cp932. Both reports pass the memo, whose form thus
// stands for the strings of the whole drawing.
const char* FormName(const JwwString& s) { return s.form() == StringForm::utf16 ? "utf16" : "cp932"; }

nlohmann::json ObjectCountsJson(const EntityList& list) {
    nlohmann::json counts = nlohmann::json::object();
    // A default nlohmann object sorts its keys by name, so the order of the kinds is lost here,
    // unlike in the text form.
    ForEachObjectKind([&](const auto& kind) { counts[std::string(kind.name)] = kind.arrayOf(list).upperBound(); });
    return counts;
}

// "sen 3, enko 0, ..." in the order of the kinds' codes.
std::string ObjectCountsText(const EntityList& list) {
    std::string text;
    ForEachObjectKind([&](const auto& kind) {
        if (!text.empty()) text += ", ";
        text += std::string(kind.name) + " " + std::to_string(kind.arrayOf(list).upperBound());
    });
    return text;
}

// Adds up the members held by the definitions themselves, so a block inserted many times in the
// drawing counts once.
std::int64_t CountBlockMembers(const JwwEntityStore& store) {
    std::int64_t members = 0;
    for (const CDataList& definition : store.blockDefinitions) members += CountObjects(definition.members);
    return members;
}

// The mask keeps the index inside the sixteen digits: 10 gives 'A', and 17 would give '1'.
char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

}  // namespace

nlohmann::json DrawingReportJson(const std::string& file, const JwwData& drawing) {
    const JwwHeader& header = drawing.header;
    const JwwEntityStore& store = drawing.store;
    nlohmann::json definitions = nlohmann::json::array();
    for (const CDataList& definition : store.blockDefinitions) {
        definitions.push_back({{"number", definition.number},
                               {"name", definition.name.utf8()},
                               {"members", CountObjects(definition.members)}});
    }
    nlohmann::json images = nlohmann::json::array();
    for (const EmbeddedImage& image : store.images) {
        images.push_back({{"name", image.name.utf8()}, {"size", image.data.size()}});
    }
    // One count of the drawing's entities serves the whole table, instead of one pass per layer.
    const LayerObjectCounts counts = CountObjectsByLayer(store.entities);
    nlohmann::json layers = nlohmann::json::array();
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            // Names, states, protection and counts are parallel arrays under this flat index, so
            // they must be read with the same one.
            const int i = LayerIndex(g, l);
            layers.push_back({{"group", g},
                              {"layer", l},
                              {"name", header.layerName[i].utf8()},
                              {"state", header.layerState[i]},
                              {"protect", header.layerProtect[i]},
                              {"objects", counts.byLayer[i]}});
        }
    }
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < kGroupCount; ++g) {
        groups.push_back({{"group", g}, {"name", header.groupName[g].utf8()}, {"state", header.groupState[g]}});
    }
    // The file name goes in as given and need not be UTF-8. nlohmann's default dump throws on such
    // bytes, which is why RunInfo dumps with the replace handler.
    return {{"file", file},
            {"version", header.version},
            {"strings", FormName(header.memo)},
            {"memo", header.memo.utf8()},
            {"objects", ObjectCountsJson(store.entities)},
            {"objectsOutsideLayerTables", counts.outsideLayerTables},
            {"blockDefinitions", definitions},
            {"blockMembers", CountBlockMembers(store)},
            {"images", images},
            {"groups", groups},
            {"layers", layers}};
}

std::string DrawingReportText(const std::string& file, const JwwData& drawing) {
    const JwwHeader& header = drawing.header;
    const JwwEntityStore& store = drawing.store;
    const EntityList& e = store.entities;
    std::ostringstream out;
    out << file << "\n";
    out << "  version      " << header.version << " (strings " << FormName(header.memo) << ")\n";
    out << "  memo         " << header.memo.utf8() << "\n";
    out << "  objects      " << ObjectCountsText(e) << "\n";
    out << "  blocks       " << store.blockDefinitions.upperBound() << " definitions, " << CountBlockMembers(store)
        << " members\n";
    for (const CDataList& definition : store.blockDefinitions) {
        out << "    #" << definition.number << " \"" << definition.name.utf8() << "\": "
            << CountObjects(definition.members) << " members\n";
    }
    out << "  images       " << store.images.upperBound() << "\n";
    for (const EmbeddedImage& image : store.images) {
        out << "    " << image.name.utf8() << ": " << image.data.size() << " bytes\n";
    }
    const LayerObjectCounts counts = CountObjectsByLayer(e);
    out << "  layers       group-layer  state  protect  objects  name\n";
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const int i = LayerIndex(g, l);
            // An unnamed layer with 3 objects is shown, and so is a named one with none. An empty,
            // unnamed layer is skipped whatever its state or protection.
            if (counts.byLayer[i] == 0 && header.layerName[i].isEmpty()) continue;
            // Group 10, layer 3 is printed as "A-3". The name comes last, after a tab, since its
            // length varies.
            out << "    " << HexDigit(g) << "-" << HexDigit(l) << "          " << header.layerState[i] << "      "
                << header.layerProtect[i] << "        " << counts.byLayer[i] << "\t" << header.layerName[i].utf8()
                << "\n";
        }
    }
    // Shown when there are such objects, as no row of the table covers them; the JSON carries the
    // number even when it is 0.
    if (counts.outsideLayerTables > 0) {
        out << "  objects on layers outside 0-F: " << counts.outsideLayerTables << "\n";
    }
    return out.str();
}

}  // namespace kestrin::cli
