// Layers chosen by name: wildcards over folded names, and what the patterns select in a drawing.
#include "model/name_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/layer_filter.h"

namespace kestrin {
namespace {

// The pattern has to cover the whole text: "寸法" does not match "寸法線".
struct WildcardCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, StarTakesAnyRunQuestionMarkOneCharacter) {
    EXPECT_EQ(WildcardMatches(GetParam().pattern, GetParam().text), GetParam().matches)
        << "'" << GetParam().pattern << "' against '" << GetParam().text << "'";
}

// A star may also take nothing, which is why "*注記*" matches "注記" itself, while a question mark
// needs exactly one character, so "title?" fails on both "title" and "title12".
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    ::testing::Values(WildcardCase{"寸法", "寸法", true}, WildcardCase{"寸法", "寸法線", false},
                      WildcardCase{"*注記*", "注記", true}, WildcardCase{"*注記*", "平面注記1", true},
                      WildcardCase{"*注記*", "注釈", false}, WildcardCase{"title?", "title1", true},
                      WildcardCase{"title?", "title", false}, WildcardCase{"title?", "title12", false},
                      // "?" takes one character of three bytes, never a byte of one.
                      WildcardCase{"?", "寸", true}, WildcardCase{"???", "寸", false},
                      WildcardCase{"?法", "寸法", true}, WildcardCase{"*サッシ", "西サッシ", true},
                      // A star has to give back what it took: the last "ab" ends the text.
                      WildcardCase{"*ab", "aab", true}, WildcardCase{"a*b*c", "axbyc", true},
                      WildcardCase{"a*b*c", "axbyb", false}, WildcardCase{"**", "x", true}));

// A drawing's header with names at some positions.
struct NamedLayer {
    int layerGroup, layer;
    const char* name;
};

// Positions not listed keep the header's default name. Each position has to lie in the grid, since
// it subscripts the name table directly.
JwwHeader HeaderWith(std::vector<NamedLayer> layers, std::vector<std::pair<int, const char*>> groups = {}) {
    JwwHeader header;
    for (const NamedLayer& n : layers) header.layerName[LayerIndex(n.layerGroup, n.layer)] = JwwString::FromUtf8(n.name);
    for (auto [g, name] : groups) header.groupName[g] = JwwString::FromUtf8(name);
    return header;
}

// The lists are taken by value so that the strings can be moved out of them. Their order matters:
// a resolution refers to a pattern by its place in its own list.
NameSelection Patterns(std::vector<std::string> layerPatterns, std::vector<std::string> groupPatterns = {}) {
    NameSelection names;
    for (std::string& p : layerPatterns) names.layerPatterns.emplace_back(std::move(p));
    for (std::string& p : groupPatterns) names.groupPatterns.emplace_back(std::move(p));
    return names;
}

// Gives flat positions in ascending order, so expected lists must be written or sorted that way:
// layers 8-4, 8-7 and 1-8 come out as 72, 120, 129.
std::vector<int> Marked(const LayerSelection& selection) {
    std::vector<int> marked;
    for (int i = 0; i < kLayerCount; ++i) {
        if (selection.selected[i]) marked.push_back(i);
    }
    return marked;
}

std::vector<int> LayersOf(const PatternResolution& where) {
    std::vector<int> layers;
    for (const ResolvedLayer& layer : where.layers) layers.push_back(layer.layerIndex);
    return layers;
}

// One set of six patterns is resolved against each drawing by itself. Both sides are folded:
// "hatch" finds the full-width capitals, "ﾊｯﾁ" finds "ハッチ", and "エレベ-タ" finds the half-width
// spelling with its leading space. Patterns that find nothing in a drawing do no harm.
TEST(ResolveNames, EachSpellingOfANameSelectsItsOwnPosition) {
    // The same names as three offices type them, at three different positions.
    const JwwHeader a = HeaderWith({{8, 4, "寸法"}, {8, 7, "ハッチ"}, {1, 8, "西サッシ"}});
    const JwwHeader b = HeaderWith({{0, 7, "\u3000寸法"}, {3, 15, "ﾊｯﾁ"}, {0, 8, " ｴﾚﾍﾞ-ﾀ"}});
    const JwwHeader c = HeaderWith({{2, 0, "寸　法"}, {2, 1, "ＨＡＴＣＨ"}, {2, 2, "Title1"}});
    const NameSelection names = Patterns({"寸法", "ﾊｯﾁ", "hatch", "*ｻｯｼ*", "TITLE?", "エレベ-タ"});
    // Left at its defaults, as the counts bear on the reported losses and not on which layers are
    // selected.
    const LayerObjectCounts counts;

    EXPECT_EQ(Marked(ResolveNames({}, names, a, counts)), (std::vector{LayerIndex(8, 4), LayerIndex(8, 7), LayerIndex(1, 8)}));
    EXPECT_EQ(Marked(ResolveNames({}, names, b, counts)),
              (std::vector{LayerIndex(0, 7), LayerIndex(0, 8), LayerIndex(3, 15)}));
    EXPECT_EQ(Marked(ResolveNames({}, names, c, counts)), (std::vector{LayerIndex(2, 0), LayerIndex(2, 1), LayerIndex(2, 2)}));
}

// The result is the union of marks by hand, by layer name and by group name. Layer 0-5 is chosen
// twice and still appears once, which gives 3 + 16 = 19 layers.
TEST(ResolveNames, PositionsAndNamesAddUpAndTheResolutionSaysWhereEachPatternLanded) {
    const JwwHeader header = HeaderWith({{0, 5, "寸法"}, {0, 6, "寸法"}}, {{1, " サッシ"}});
    LayerSelection positions;
    positions.selected[LayerIndex(0, 5)] = 1;  // marked by hand and by name
    positions.selected[LayerIndex(4, 4)] = 1;
    LayerObjectCounts counts;
    counts.byLayer[LayerIndex(0, 5)] = 62;
    counts.byLayer[LayerIndex(0, 6)] = 3;
    counts.byLayer[LayerIndex(1, 2)] = 7;

    NameResolution resolution;
    const LayerSelection resolved = ResolveNames(positions, Patterns({"寸法", "注記"}, {"ｻｯｼ"}), header, counts, &resolution);

    std::vector<int> expected = {LayerIndex(0, 5), LayerIndex(0, 6), LayerIndex(4, 4)};
    for (int l = 0; l < kLayersPerGroup; ++l) expected.push_back(LayerIndex(1, l));  // unnamed layers of the group too
    // Group 1 lies at 1, 17, 33 and so on, in between the other three at 68, 80 and 96, so the
    // list has to be sorted to match Marked.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Marked(resolved), expected);

    ASSERT_EQ(resolution.patterns.size(), 3u);
    EXPECT_EQ(resolution.patterns[0].pattern, (PatternRef{PatternKind::layer, 0}));
    EXPECT_EQ(LayersOf(resolution.patterns[0]), (std::vector{LayerIndex(0, 5), LayerIndex(0, 6)}));
    EXPECT_EQ(resolution.patterns[0].layers[0].name, "寸法");
    // 62 + 3. Layer 0-5 counts in full although it was also marked by hand.
    EXPECT_EQ(resolution.patterns[0].objectsLost(), 65);
    EXPECT_TRUE(resolution.patterns[1].layers.empty());  // "注記" is no name of this drawing
    // Layer patterns are reported before group patterns, and each kind is numbered from 0, so the
    // third entry is group pattern 0.
    EXPECT_EQ(resolution.patterns[2].pattern, (PatternRef{PatternKind::group, 0}));
    EXPECT_EQ(resolution.patterns[2].layers.size(), 16u);
    // For a group pattern the name shown is the group's, as typed with its leading space and not
    // folded.
    EXPECT_EQ(resolution.patterns[2].layers[0].name, " サッシ");
    EXPECT_EQ(resolution.patterns[2].objectsLost(), 7);
}

// A star also takes an empty run, so it would match a name that folds to nothing. Such names have
// to be passed over before any matching, or "*" would select all unnamed layers.
TEST(ResolveNames, ALayerWithoutANameNeverMatchesNotEvenAStar) {
    const JwwHeader header = HeaderWith({{0, 1, "躯体"}, {0, 2, "\u3000 "}}, {{3, "\u3000"}});
    EXPECT_EQ(Marked(ResolveNames({}, Patterns({"*"}), header, {})), (std::vector{LayerIndex(0, 1)}));
    EXPECT_EQ(Marked(ResolveNames({}, Patterns({}, {"*", "?"}), header, {})), std::vector<int>{});
}

// The exclusion mode and options come from the positions and are carried into the resolved
// selection. Both layers are listed under the pattern, but the hidden one loses 0 of its 10
// objects because it is exempt, and the editable one loses all 4.
TEST(ResolveNames, ExemptionsApplyToLayersSelectedByName) {
    JwwHeader header = HeaderWith({{0, 5, "寸法"}, {0, 6, "寸法"}});
    header.layerState[LayerIndex(0, 5)] = 0;  // hidden
    header.layerState[LayerIndex(0, 6)] = 2;  // editable
    LayerSelection positions;
    positions.exclusionMode = true;
    positions.excludeOptions[kExcludeHidden] = 1;
    LayerObjectCounts counts;
    counts.byLayer[LayerIndex(0, 5)] = 10;
    counts.byLayer[LayerIndex(0, 6)] = 4;

    NameResolution resolution;
    const LayerSelection resolved = ResolveNames(positions, Patterns({"寸法"}), header, counts, &resolution);
    EXPECT_TRUE(KeepsObject(resolved, header, 0, 5));
    EXPECT_FALSE(KeepsObject(resolved, header, 0, 6));
    EXPECT_EQ(resolution.patterns[0].layers[0].objectsLost, 0);
    EXPECT_EQ(resolution.patterns[0].layers[1].objectsLost, 4);
}

// A name pattern is enough to start a run with no box marked, as which layers it finds depends on
// each drawing's header. It lifts only the noLayer refusal.
TEST(ValidateRunWithNames, NamesStandInForMarksButTheOtherChecksHold) {
    SelectionBoxes none;
    SelectionBoxes all;
    for (auto& row : all.layer) row.fill(true);
    // No layer is marked here, so the run gets as far as the options check only because a name
    // stands in.
    SelectionBoxes fiveOptions;
    fiveOptions.option = {true, true, true, true, true, false};
    const NameSelection names = Patterns({"寸法"});

    EXPECT_TRUE(ValidateRun(none, names, 1));
    EXPECT_EQ(ValidateRun(none, NameSelection{}, 1).error(), RunRefusal::noLayer);
    EXPECT_EQ(ValidateRun(none, names, 0).error(), RunRefusal::noFile);
    EXPECT_EQ(ValidateRun(all, names, 1).error(), RunRefusal::allLayers);
    EXPECT_EQ(ValidateRun(fiveOptions, names, 1).error(), RunRefusal::badOptions);
}

}  // namespace
}  // namespace kestrin
