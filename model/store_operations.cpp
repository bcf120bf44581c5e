#include "model/store_operations.h"

namespace kestrin {
namespace {

template <class Record>
void Append(EntityList& list, BasedArray<Record>& array, const Record& record, EntityType type) {
    const std::int32_t position = array.append(record);
    AddDrawOrder(list, type, position);
}

}  // namespace

void ResetEntityList(EntityList& list) {
    list.sen.reset();
    list.enko.reset();
    list.ten.reset();
    list.moji.reset();
    list.solid.reset();
    list.sunpou.reset();
    list.block.reset();
    list.drawOrder.reset();
}

void ResetEntityStore(JwwEntityStore& store) {
    store.blockDefinitions.reset();
    ResetEntityList(store.entities);
    store.blockIndexByNumber.reset();
    store.images.reset();
}

void AddSen(EntityList& list, const CDataSen& record) { Append(list, list.sen, record, EntityType::sen); }
void AddEnko(EntityList& list, const CDataEnko& record) { Append(list, list.enko, record, EntityType::enko); }
void AddTen(EntityList& list, const CDataTen& record) { Append(list, list.ten, record, EntityType::ten); }
void AddMoji(EntityList& list, const CDataMoji& record) { Append(list, list.moji, record, EntityType::moji); }
void AddSolid(EntityList& list, const CDataSolid& record) { Append(list, list.solid, record, EntityType::solid); }
void AddSunpou(EntityList& list, const CDataSunpou& record) {
    Append(list, list.sunpou, record, EntityType::sunpou);
}
void AddBlock(EntityList& list, const CDataBlock& record) { Append(list, list.block, record, EntityType::block); }

void AddDrawOrder(EntityList& list, EntityType type, std::int32_t index) {
    list.drawOrder.append(DrawOrderEntry{static_cast<std::int16_t>(type), index});
}

void AddImage(JwwEntityStore& store, const EmbeddedImage& image) { store.images.append(image); }

void ResetLayerTables(JwwHeader& header) {
    header.writeGroup = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        header.groupState[g] = g == 0 ? 3 : 2;
        header.groupWriteLayer[g] = 0;
        header.groupScale[g] = 1.0;
        header.groupProtect[g] = 0;
        header.groupName[g] = JwwString();
    }
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < 16; ++l) {
            const int i = LayerIndex(g, l);
            header.layerState[i] = l == 0 ? 3 : 2;
            header.layerProtect[i] = 0;
            header.layerName[i] = JwwString();
        }
    }
}

void ResetDrawing(JwwData& drawing) {
    drawing.path.clear();
    ApplyHeaderDefaults(drawing.header);
    ResetLayerTables(drawing.header);
    ResetEntityStore(drawing.store);
}

}  // namespace kestrin
