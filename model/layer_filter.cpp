#include "model/layer_filter.h"

#include <array>
#include <unordered_map>

#include "model/drawing_statistics.h"
#include "model/object_kinds.h"
#include "model/store_operations.h"

namespace kestrin {
namespace {

// A text names an image only when its decoded form holds the marker, and the decoded form can
// hold it only when the raw payload holds its ASCII characters in the text's own encoding. The
// raw test spares decoding the many texts of a drawing that are not image texts.
bool MayHoldMarker(const JwwString& text) {
    constexpr std::string_view kCp932Core = "BM%temp%";
    constexpr std::string_view kUtf16Core{"B\0M\0%\0t\0e\0m\0p\0%\0", 16};
    const std::string_view payload = text.payload();
    return payload.find(text.form() == StringForm::utf16 ? kUtf16Core : kCp932Core) !=
           std::string_view::npos;
}

// Finds the embedded image an image text names. Jw_cad stores every embedded image
// gzip-compressed under "<name>.gz" while its image texts name "<name>", so a stored name is
// compared without a final ".gz"; otherwise names compare exactly, case and all, as decoded
// text (stored names and texts may be code page 932 or UTF-16). The first image of a name wins.
class ImageFinder {
public:
    explicit ImageFinder(const BasedArray<EmbeddedImage>& images) : images_(images) {
        for (std::int32_t i = 1; i <= images.upperBound(); ++i) {
            std::string name = images[i].name.utf8();
            if (name.ends_with(".gz")) name.resize(name.size() - 3);
            positionByName_.emplace(std::move(name), i);
        }
    }

    // The image named by `text`, or nullptr when it is no image text or names no stored image.
    const EmbeddedImage* find(const JwwString& text) const {
        if (positionByName_.empty() || !MayHoldMarker(text)) return nullptr;
        const std::string decoded = text.utf8();
        if (decoded.find(kImageTextMarker) == std::string::npos) return nullptr;
        const auto found = positionByName_.find(ImageNameOfText(decoded));
        return found == positionByName_.end() ? nullptr : &images_[found->second];
    }

private:
    const BasedArray<EmbeddedImage>& images_;
    std::unordered_map<std::string, std::int32_t> positionByName_;
};

}  // namespace

bool KeepsObject(const LayerSelection& selection, const JwwHeader& header, std::int16_t layerGroup,
                  std::int16_t layer) {
    const LayerAddress address{layerGroup, layer};
    if (!address.inGrid()) return true;
    const int i = address.index();
    if (selection.selected[i] != 1) return true;
    if (!selection.exclusionMode) return false;
    const auto checked = [&](int option) { return selection.excludeOptions[option] == 1; };
    for (int state = kExcludeHidden; state <= kExcludeWriteLayer; ++state) {
        if (checked(state) && header.layerState[i] == state) return true;
    }
    if (checked(kExcludeProtected) && header.layerProtect[i] == 1) return true;
    if (checked(kExcludeProtectedFixed) && header.layerProtect[i] == 2) return true;
    return false;
}

std::string ImageNameOfText(std::string_view text) {
    const std::string_view piece = text.substr(0, text.find(','));
    std::string name;
    name.reserve(piece.size());
    for (std::size_t at = 0; at < piece.size();) {
        if (piece.substr(at).starts_with(kImageTextMarker)) {
            at += kImageTextMarker.size();
        } else {
            name.push_back(piece[at++]);
        }
    }
    return name;
}

JwwData FilterDrawing(const JwwData& filterInput, const LayerSelection& selection, FilterReport* report) {
    JwwData output;
    FilterDrawing(filterInput, selection, output, report);
    return output;
}

void FilterDrawing(const JwwData& filterInput, const LayerSelection& selection, JwwData& output, FilterReport* report) {
    FilterReport counts;
    const JwwEntityStore& in = filterInput.store;
    const EntityList& objects = in.entities;
    const JwwHeader& header = filterInput.header;

    ResetEntityStore(output.store);
    output.path = filterInput.path;
    output.header = header;
    output.store.blockDefinitions = in.blockDefinitions;
    output.store.blockIndexByNumber = in.blockIndexByNumber;
    EntityList& kept = output.store.entities;
    kept.drawOrder.reserve(static_cast<std::size_t>(objects.drawOrder.upperBound()));

    // In draw order, so that what is left is painted as before: a solid drawn under its outline
    // stays under it.
    for (const DrawOrderEntry& entry : objects.drawOrder) {
        VisitObject(objects, entry, [&](const auto& object) {
            const EntityCommon& common = object.common;
            if (!LayerOf(common).inGrid()) ++counts.keptOutsideLayerRange;
            if (KeepsObject(selection, header, common.layerGroup, common.layer)) AddObject(kept, object);
        });
    }

    // The images follow the kept top-level texts in their order, then the texts of the block
    // definitions, which are written whole.
    const ImageFinder images(in.images);
    const auto carryImage = [&](const CDataMoji& text) {
        if (const EmbeddedImage* image = images.find(text.text)) AddImage(output.store, *image);
    };
    for (const CDataMoji& text : objects.moji) {
        if (KeepsObject(selection, header, text.common.layerGroup, text.common.layer)) carryImage(text);
    }
    for (const CDataList& definition : in.blockDefinitions) {
        for (const CDataMoji& text : definition.members.moji) carryImage(text);
    }

    if (report) {
        counts.objectsBefore = static_cast<std::int32_t>(CountObjects(objects));
        counts.objectsAfter = static_cast<std::int32_t>(CountObjects(kept));
        counts.imagesBefore = in.images.upperBound();
        counts.imagesAfter = output.store.images.upperBound();
        *report = counts;
    }
}

namespace {

// Whether each kind's objects are named by the draw order one after another, in their array's
// order, each once: so a drawing is read. Then the kept objects can be moved up in their own
// arrays, each to a position no later than its own, and the arrays end as a new drawing built
// in draw order would hold them.
bool DrawOrderFollowsArrays(const EntityList& objects) {
    std::array<std::int32_t, 8> named{};
    for (const DrawOrderEntry& entry : objects.drawOrder) {
        if (entry.type < 1 || entry.type > 7 || entry.index != ++named[static_cast<std::size_t>(entry.type)]) return false;
    }
    bool all = true;
    ForEachObjectKind([&](const auto& kind) {
        all = all && kind.arrayOf(objects).upperBound() == named[static_cast<std::size_t>(kind.type)];
    });
    return all;
}

}  // namespace

void FilterDrawingInPlace(JwwData& drawing, const LayerSelection& selection, FilterReport* report) {
    EntityList& objects = drawing.store.entities;
    if (!DrawOrderFollowsArrays(objects)) {
        JwwData output;
        FilterDrawing(drawing, selection, output, report);
        drawing = std::move(output);
        return;
    }
    FilterReport counts;
    counts.objectsBefore = static_cast<std::int32_t>(CountObjects(objects));
    counts.imagesBefore = drawing.store.images.upperBound();
    const JwwHeader& header = drawing.header;
    std::array<std::int32_t, 8> kept{};
    std::int32_t keptEntries = 0;
    for (std::int32_t position = 1; position <= objects.drawOrder.upperBound(); ++position) {
        const DrawOrderEntry entry = objects.drawOrder[position];
        VisitObjectArray(objects, static_cast<EntityType>(entry.type), [&](auto& array) {
            const EntityCommon& common = array[entry.index].common;
            if (!LayerOf(common).inGrid()) ++counts.keptOutsideLayerRange;
            if (!KeepsObject(selection, header, common.layerGroup, common.layer)) return;
            const std::int32_t to = ++kept[static_cast<std::size_t>(entry.type)];
            if (to != entry.index) array[to] = std::move(array[entry.index]);
            objects.drawOrder[++keptEntries] = DrawOrderEntry{entry.type, to};
        });
    }
    ForEachObjectKind([&](const auto& kind) {
        kind.arrayOf(objects).resize(static_cast<std::size_t>(kept[static_cast<std::size_t>(kind.type)]));
    });
    objects.drawOrder.resize(static_cast<std::size_t>(keptEntries));
    // The images the kept texts name, in the order FilterDrawing gives them.
    BasedArray<EmbeddedImage> images;
    {
        const ImageFinder finder(drawing.store.images);
        const auto carryImage = [&](const CDataMoji& text) {
            if (const EmbeddedImage* image = finder.find(text.text)) images.append(*image);
        };
        for (const CDataMoji& text : objects.moji) carryImage(text);
        for (const CDataList& definition : drawing.store.blockDefinitions) {
            for (const CDataMoji& text : definition.members.moji) carryImage(text);
        }
    }
    drawing.store.images = std::move(images);
    if (report) {
        counts.objectsAfter = static_cast<std::int32_t>(CountObjects(objects));
        counts.imagesAfter = drawing.store.images.upperBound();
        *report = counts;
    }
}

}  // namespace kestrin
