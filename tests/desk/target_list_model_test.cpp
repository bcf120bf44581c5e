// The target list's one order (which is the run's), each drawing listed once however its path is
// spelled, and the highlighted row moving with its entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk/target_list_model.h"

namespace kestrin::desk {
namespace {

struct OrderCase {
    const char* before;
    const char* after;
};
class EntryOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EntryOrder, SortsWithoutRegardToCase) {
    // Both directions are asked, since a comparison that said true to everything would pass the
    // first. Sorting needs a strict order.
    EXPECT_TRUE(EntrySortsBefore(GetParam().before, GetParam().after));
    EXPECT_FALSE(EntrySortsBefore(GetParam().after, GetParam().before));
}

// "b" before "C" fails without folding, as capitals have the lower codes. "/a_b" before "/ab"
// fixes the direction of the fold: "_" (0x5F) lies below "b" (0x62) but above "B" (0x42), so
// folding to capitals would turn the pair round.
INSTANTIATE_TEST_SUITE_P(Entries, EntryOrder,
                         ::testing::Values(OrderCase{"/a/b.jww", "/a/C.jww"}, OrderCase{"/a/B.jww", "/a/c.jww"},
                                           OrderCase{"/A.JWW", "/a.jww"},  // the same but for case: capitals first
                                           OrderCase{"/plan.jww", "/plan.jww2"}, OrderCase{"/a_b.jww", "/ab.jww"},
                                           OrderCase{"/Ｂ.jww", "/ｃ.jww"},  // full-width letters fold too
                                           OrderCase{"/z.jww", "/あ.jww"}, OrderCase{"/図面.jww", "/𠀋.jww"}));

TEST(TargetListModel, ListsInOrderAndEachDrawingOnce) {
    TargetListModel list;
    // Each index is the row at the moment of that insertion, in the order given: c goes to 0, A to
    // 0 and pushes c down, b to 1 between them. The last two paths normalise to drawings already
    // listed and give no entry.
    EXPECT_EQ(list.add({"/d/c.jww", "/d/A.jww", "/d/b.jww", "/d/./b.jww", "/d/x/../c.jww"}),
              (std::vector<ListedEntry>{{0, "/d/c.jww"}, {0, "/d/A.jww"}, {1, "/d/b.jww"}}));
    EXPECT_TRUE(list.add({"/d/b.jww"}).empty()) << "listed already";
#ifdef _WIN32
    EXPECT_TRUE(list.add({"\\d\\B.JWW"}).empty()) << "Windows reads paths without regard to case";
#else
    EXPECT_EQ(list.add({"/d/B.jww"}), (std::vector<ListedEntry>{{1, "/d/B.jww"}})) << "another file here";
#endif
    // A removed drawing can be listed again.
    list.remove(0);
    EXPECT_EQ(list.add({"/d/A.jww"}), (std::vector<ListedEntry>{{0, "/d/A.jww"}}));
}

TEST(TargetListModel, TheHighlightMovesWithItsEntry) {
    TargetListModel list;
    list.add({"/b.jww", "/d.jww"});
    EXPECT_TRUE(list.highlight(1));
    // The result tells whether the highlight changed, so the same row a second time gives false.
    EXPECT_FALSE(list.highlight(1));
    list.add({"/a.jww", "/c.jww"});
    // The list is now a, b, c, d: one entry went in above "/b.jww" and one below it, which takes
    // "/d.jww" from row 1 to row 3.
    EXPECT_EQ(list.highlighted(), 3u);
    EXPECT_EQ(list.highlightedEntry(), "/d.jww");
    list.remove(0);
    EXPECT_EQ(list.highlighted(), 2u);
    list.remove(2);
    EXPECT_FALSE(list.highlighted().has_value()) << "the highlighted entry took its highlight with it";
    EXPECT_FALSE(list.highlight(7)) << "past the end: nothing is highlighted";
    EXPECT_EQ(list.highlightedEntry(), "");
    list.highlight(0);
    list.clear();
    EXPECT_FALSE(list.highlighted().has_value());
    // Clearing has to forget the known paths along with the rows, or this drawing would be turned
    // away as listed already.
    EXPECT_TRUE(list.add({"/b.jww"}).size() == 1);
}

}  // namespace
}  // namespace kestrin::desk
