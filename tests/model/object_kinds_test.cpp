// The one table of the seven kinds: each code reaches its own array, and a draw order entry that
// names nothing is turned away.
#include "model/object_kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

#include "model/store_operations.h"

namespace kestrin {
namespace {

// A list with one line, two arcs, three points and so on up to seven block inserts, so that every
// array can be told from the others by its length.
EntityList ListWithCountsByCode() {
    EntityList list;
    for (int n = 0; n < 1; ++n) AddObject(list, CDataSen{});
    for (int n = 0; n < 2; ++n) AddObject(list, CDataEnko{});
    for (int n = 0; n < 3; ++n) AddObject(list, CDataTen{});
    for (int n = 0; n < 4; ++n) AddObject(list, CDataMoji{});
    for (int n = 0; n < 5; ++n) AddObject(list, CDataSolid{});
    for (int n = 0; n < 6; ++n) AddObject(list, CDataSunpou{});
    for (int n = 0; n < 7; ++n) AddObject(list, CDataBlock{});
    return list;
}

TEST(ObjectKinds, EachCodeReachesTheArrayOfItsKindAndNoOther) {
    const EntityList list = ListWithCountsByCode();
    for (int code = 1; code <= 7; ++code) {
        std::int32_t length = 0;
        EXPECT_TRUE(VisitObjectArray(list, static_cast<EntityType>(code), [&](const auto& array) {
            length = array.upperBound();
        }));
        EXPECT_EQ(length, code);
    }
    for (int code : {0, 8, -1}) {
        EXPECT_FALSE(VisitObjectArray(list, static_cast<EntityType>(code), [](const auto&) { FAIL(); })) << code;
    }
}

TEST(ObjectKinds, NamesAndCodesAreThoseOfTheReports) {
    const EntityList list = ListWithCountsByCode();
    std::map<std::string, int> lengthByName;
    int code = 0;
    ForEachObjectKind([&](const auto& kind) {
        EXPECT_EQ(static_cast<int>(kind.type), ++code) << kind.name;
        lengthByName[std::string(kind.name)] = kind.arrayOf(list).upperBound();
    });
    EXPECT_EQ(lengthByName, (std::map<std::string, int>{{"sen", 1}, {"enko", 2}, {"ten", 3}, {"moji", 4},
                                                        {"solid", 5}, {"sunpou", 6}, {"block", 7}}));
}

TEST(ObjectKinds, EveryObjectIsVisitedOnce) {
    const EntityList list = ListWithCountsByCode();
    int visited = 0;
    ForEachObject(list, [&](const auto&) { ++visited; });
    EXPECT_EQ(visited, 1 + 2 + 3 + 4 + 5 + 6 + 7);
}

TEST(ObjectKinds, DrawOrderEntryThatNamesNoObjectIsTurnedAway) {
    EntityList list;
    CDataMoji text;
    text.text = JwwString::FromUtf8("二番");
    AddObject(list, CDataMoji{});
    AddObject(list, text);
    std::string seen;
    EXPECT_TRUE(VisitObject(list, DrawOrderEntry{4, 2}, [&]<class Record>(const Record& record) {
        if constexpr (std::is_same_v<Record, CDataMoji>) seen = record.text.utf8();
    }));
    EXPECT_EQ(seen, "二番");
    for (DrawOrderEntry entry : {DrawOrderEntry{4, 0}, DrawOrderEntry{4, 3}, DrawOrderEntry{4, -1},
                                 DrawOrderEntry{1, 1}, DrawOrderEntry{0, 1}, DrawOrderEntry{9, 1}}) {
        EXPECT_FALSE(VisitObject(list, entry, [](const auto&) { FAIL(); })) << entry.type << " " << entry.index;
    }
}

}  // namespace
}  // namespace kestrin
