// Batch runs over the real drawings: what each output holds, object for object, against the
// drawing it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "batch/batch_run.h"
#include "jww/header_section.h"
#include "jww/object_section.h"
#include "jww/jww_file.h"
#include "model/object_kinds.h"
#include "model/store_operations.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"

namespace kestrin::batch {
namespace {

using kestrin::testing::CorpusEntry;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;

// What the user marks: single layers, whole groups and the exemption boxes.
struct Marks {
    // Becomes the last part of the test's name, so in the suite below it may hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::pair<int, int>> layers;  // group, layer
    std::vector<int> groups;
    // 0 to 3 exempt the layers whose state is that number, 4 those with protection value 1, 5
    // those with protection value 2; Survives spells this out.
    std::vector<int> options;
    bool protectedCopies = false;  // run on copies whose layers 0-1, 0-2, 0-3 are protected
};

// Turns the marks into the boxes ValidateRun takes, so that the batch and Survives start from the
// same choice by separate routes.
SelectionBoxes BoxesOf(const Marks& marks) {
    SelectionBoxes boxes;
    for (auto [g, l] : marks.layers) boxes.layer[g][l] = true;
    for (int g : marks.groups) {
        boxes.group[g] = true;
        ApplyGroupBox(boxes, g);
    }
    for (int k : marks.options) boxes.option[k] = true;
    return boxes;
}

// Whether an object on this layer must survive, decided from the marks and the drawing's own
// layer tables.
bool Survives(const Marks& marks, const JwwHeader& header, int g, int l) {
    // An address outside the grid cannot be marked, and returning here also keeps it from indexing
    // the header's layer tables below.
    if (!LayerAddress{g, l}.inGrid()) return true;
    bool marked = std::find(marks.groups.begin(), marks.groups.end(), g) != marks.groups.end();
    for (auto [mg, ml] : marks.layers) marked = marked || (mg == g && ml == l);
    if (!marked) return true;
    const int i = LayerIndex(g, l);
    // One matching exemption is enough. With options {0, 1}, a marked layer of state 1 survives
    // through the second; one of state 2 matches neither and its objects are deleted.
    for (int k : marks.options) {
        if (k <= 3 && header.layerState[i] == k) return true;
        if (k == 4 && header.layerProtect[i] == 1) return true;
        if (k == 5 && header.layerProtect[i] == 2) return true;
    }
    return false;
}

// Finds the header's length by parsing it: the reader's position after signature and header is the
// number of bytes they take.
std::size_t HeaderEnd(std::string_view bytes) {
    jww::ByteReader in(bytes);
    JwwHeader header;
    EXPECT_TRUE(jww::ReadSignature(in, header));
    EXPECT_TRUE(jww::ReadHeader(in, header));
    return in.position();
}

// Reads a drawing from scratch with a context of its own. A failed read is reported with EXPECT
// because gtest's fatal assertions work only in functions returning void; the caller then goes on
// with whatever was read.
JwwData Read(const std::string& path) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    const jww::ReadResult result = jww::ReadJwwFile(context, path, drawing);
    EXPECT_TRUE(result) << path;
    return drawing;
}

// The output array must be the input's surviving objects, in input order. Returns the first
// difference, empty when there is none.
template <class Record>
std::string CompareKept(std::string_view kind, const BasedArray<Record>& input, const BasedArray<Record>& output,
                        const Marks& marks, const JwwHeader& header) {
    // Holds pointers into the input array, which has to outlive the comparison.
    std::vector<const Record*> expected;
    for (const Record& r : input) {
        if (Survives(marks, header, r.common.layerGroup, r.common.layer)) expected.push_back(&r);
    }
    // Arrays start at 1, so the upper bound is also the count. Checking it first keeps the
    // indexing below within the output.
    if (static_cast<std::size_t>(output.upperBound()) != expected.size()) {
        return std::string(kind) + ": " + std::to_string(output.upperBound()) + " kept, expected " +
               std::to_string(expected.size());
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Position i of the expected list is object i + 1 of the output: the first survivor is
        // compared with output[1].
        if (!(output[static_cast<std::int32_t>(i + 1)] == *expected[i])) {
            return std::string(kind) + ": object " + std::to_string(i + 1) + " differs";
        }
    }
    return {};
}

// A layer gets a key only once an object on it is met, so an emptied layer is absent rather than
// 0; the expected map must leave it out in the same way.
std::map<int, std::int64_t> ObjectsByLayer(const EntityList& list) {
    std::map<int, std::int64_t> counts;
    ForEachObject(list, [&](const auto& r) { ++counts[LayerIndex(r.common.layerGroup, r.common.layer)]; });
    return counts;
}

// The part of a list that survives the marks, in its draw order.
EntityList Surviving(const EntityList& list, const Marks& marks, const JwwHeader& header) {
    // Each survivor is added anew instead of having its entry copied, so the draw order compared
    // later is the one that AddObject builds for the shorter list.
    EntityList kept;
    for (const DrawOrderEntry& entry : list.drawOrder) {
        VisitObject(list, entry, [&](const auto& r) {
            if (Survives(marks, header, r.common.layerGroup, r.common.layer)) AddObject(kept, r);
        });
    }
    return kept;
}

class CorpusSelectionTest : public ::testing::TestWithParam<Marks> {};

TEST_P(CorpusSelectionTest, OutputsHoldExactlyTheKeptObjectsBehindAnIdenticalHeader) {
    const Marks& marks = GetParam();
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "in");

    std::vector<std::string> entries;
    for (const CorpusEntry& entry : corpus) {
        if (!marks.protectedCopies) {
            entries.push_back(entry.path.string());
            continue;
        }
        // Layers 0-1 and 0-3 get protection value 1 and layer 0-2 gets 2, so options 4 and 5 each
        // have something to keep and something to let go. With 0-1 and 0-2 marked and option 5
        // set, 0-1 is emptied and 0-2 survives.
        JwwData drawing = Read(entry.path.string());
        drawing.header.layerProtect[LayerIndex(0, 1)] = 1;
        drawing.header.layerProtect[LayerIndex(0, 2)] = 2;
        drawing.header.layerProtect[LayerIndex(0, 3)] = 1;
        const std::string copy = (folder.path() / "in" / entry.path.filename()).string();
        jww::DrawingContext context;
        // Written in the drawing's own version, because the output's version is compared with the
        // corpus entry's below.
        ASSERT_TRUE(jww::WriteJwwFile(context, copy, drawing, drawing.header.version));
        entries.push_back(copy);
    }

    const Result<LayerSelection, RunRefusal> selection = ValidateRun(BoxesOf(marks), entries.size());
    ASSERT_TRUE(selection);
    BatchOptions options;
    options.selection = selection.value();
    options.save.folder = (folder / "out").string();
    std::filesystem::create_directories(options.save.folder);
    options.jobs = 4;
    const BatchResult result = RunBatch(entries, options);
    // Outcomes are matched to entries by index from here on, so a different count has to stop the
    // test.
    ASSERT_EQ(result.entries.size(), entries.size());
    EXPECT_TRUE(result.readErrors.empty());
    EXPECT_TRUE(result.writeErrors.empty());

    std::int64_t deleted = 0, keptOnMarkedLayers = 0;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const CorpusEntry& entry = corpus[n];
        const EntryOutcome& outcome = result.entries[n];
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(outcome.status, EntryOutcome::Status::written) << (outcome.error ? outcome.error->detail : "");
        // Protected copies keep the original's file name, so the corpus entry gives the right
        // output name in both cases.
        EXPECT_EQ(outcome.output, (folder / "out" / platform::PathFromUtf8("new_" + entry.path.filename().string())).string());

        const std::string inputBytes = ReadFileBytes(entries[n]);
        const std::string outputBytes = ReadFileBytes(outcome.output);
        const std::size_t headerEnd = HeaderEnd(inputBytes);
        ASSERT_GE(outputBytes.size(), headerEnd);
        // Compared as raw bytes, not parsed fields, so a header that reads the same but is written
        // differently fails too.
        EXPECT_TRUE(outputBytes.compare(0, headerEnd, inputBytes, 0, headerEnd) == 0) << "header bytes differ";

        const JwwData input = Read(entries[n]);
        const JwwData output = Read(outcome.output);
        EXPECT_EQ(output.header.version, entry.version);
        // The marks apply to the drawing's own objects only: block definitions must come through
        // whole, even when their members carry a marked layer.
        EXPECT_TRUE(output.store.blockDefinitions == input.store.blockDefinitions);
        EXPECT_TRUE(output.store.blockIndexByNumber == input.store.blockIndexByNumber);

        const EntityList& in = input.store.entities;
        const EntityList& out = output.store.entities;
        const JwwHeader& h = input.header;
        ForEachObjectKind([&](const auto& kind) {
            // An empty string means no difference, so on failure gtest prints the description of
            // the first one.
            EXPECT_EQ(CompareKept(kind.name, kind.arrayOf(in), kind.arrayOf(out), marks, h), "");
        });
        EXPECT_TRUE(out.drawOrder == Surviving(in, marks, h).drawOrder) << "the kept objects left their draw order";

        // Per layer: the manifest's counts, with the deleted layers gone.
        const Marks withoutExemptions{"", marks.layers, marks.groups, {}};
        std::map<int, std::int64_t> expected;
        std::int64_t deletedHere = 0;
        for (auto [layer, count] : entry.objectsByLayer) {
            // The manifest keys its counts by a single layer index, which is turned back into
            // group and layer for Survives.
            const auto [g, l] = LayerAddress::AtIndex(layer);
            if (Survives(marks, h, g, l)) {
                expected[layer] = count;
                // Counts what an exemption alone has saved: the layer survives with the options
                // but not without them. An unmarked layer survives both ways and adds nothing.
                if (!Survives(withoutExemptions, h, g, l)) keptOnMarkedLayers += count;
            } else {
                deletedHere += count;
            }
        }
        EXPECT_EQ(ObjectsByLayer(out), expected);
        // The deleted count comes from the manifest, so the filter's own counters are checked
        // against a figure it had no part in.
        EXPECT_EQ(outcome.filter.objectsBefore - outcome.filter.objectsAfter, deletedHere);
        deleted += deletedHere;
    }
    // The selection has to matter: something is deleted, and an exemption keeps something.
    EXPECT_GT(deleted, 0);
    // Cases without options cannot keep anything on a marked layer, so they are not asked to.
    if (!marks.options.empty()) {
        EXPECT_GT(keptOnMarkedLayers, 0);
    }
}

// Each case is a separate test over the whole corpus. The last two set protectedCopies, so their
// exemptions do not depend on a corpus drawing having protected layers.
INSTANTIATE_TEST_SUITE_P(
    Selections, CorpusSelectionTest,
    ::testing::Values(Marks{"OneLayer", {{0, 9}}, {}, {}},
                      Marks{"WholeGroup", {}, {0}, {}},
                      Marks{"GroupAndSingleLayersOfOthers", {{0, 0}, {0, 8}, {0xD, 0xF}, {0xE, 0xA}}, {1}, {}},
                      Marks{"ExemptWriteLayer", {}, {0}, {3}},
                      Marks{"ExemptHiddenAndDisplayOnly", {{8, 0}}, {0}, {0, 1}},
                      Marks{"ExemptProtectedChangeable", {}, {0}, {4}, true},
                      Marks{"ExemptProtectedFixed", {{0, 1}, {0, 2}, {0, 4}}, {}, {5}, true}),
    [](const ::testing::TestParamInfo<Marks>& info) { return std::string(info.param.name); });

// Colour numbers above 9 on every other object (dimension parts and block definitions
// included), as a version 351 file from elsewhere may hold them; solids are left alone.
void RaiseColours(EntityList& list, int& counter) {
    // The counter belongs to the caller and runs on across lists, so the alternation does not
    // start again in each block definition. Odd counts leave the colour alone; even ones give 10
    // to 356: count 2 gives 12, count 348 gives 11 and count 694 gives 10.
    auto next = [&](EntityCommon& common) {
        if (++counter % 2 == 0) common.penColor = static_cast<std::int16_t>(10 + counter % 347);
    };
    ForEachObject(list, [&]<class Record>(Record& r) {
        if constexpr (std::is_same_v<Record, CDataSunpou>) {
            // A dimension takes three counts. Starting from 0, its parts get 1, 2 and 3, so only
            // the line is raised, to 12; the next one gets 4, 5 and 6, which raises its own colour
            // to 14 and its label's to 16.
            for (EntityCommon* c : {&r.common, &r.line.common, &r.label.common}) next(*c);
        } else if constexpr (!std::is_same_v<Record, CDataSolid>) {
            next(r.common);
        }
    });
}

// Every colour of `after` is that of `before` when it is 9 or less and 1-8 otherwise; solids keep
// theirs. Returns how many colours above 9 were met.
int ExpectReduced(const EntityList& before, const EntityList& after) {
    // Objects are paired by position, so `before` must already be filtered the way `after` was.
    // The count lets the caller see that the rule was exercised at all.
    int reduced = 0;
    auto colour = [&](std::int16_t b, std::int16_t a) {
        if (b <= 9) {
            EXPECT_EQ(a, b);
        } else {
            EXPECT_TRUE(a >= 1 && a <= 8) << b << " became " << a;
            // Counted by the input colour, whether or not the output passed the check.
            ++reduced;
        }
    };
    auto pair = [&]<class Record>(const Record& b, const Record& a) {
        // Compared whole, not just by colour: a solid has to come out of the batch unchanged.
        if constexpr (std::is_same_v<Record, CDataSolid>) {
            EXPECT_TRUE(a == b);
        } else if constexpr (std::is_same_v<Record, CDataSunpou>) {
            // A dimension contains further records, each with a colour of its own: nine in all
            // with its own. All are checked, though RaiseColours touches only the first three.
            for (auto [pb, pa] :
                 {std::pair{&b.common, &a.common}, {&b.line.common, &a.line.common}, {&b.label.common, &a.label.common},
                  {&b.auxLine1.common, &a.auxLine1.common}, {&b.auxLine2.common, &a.auxLine2.common},
                  {&b.point1.common, &a.point1.common}, {&b.point2.common, &a.point2.common},
                  {&b.point3.common, &a.point3.common}, {&b.point4.common, &a.point4.common}}) {
                colour(pb->penColor, pa->penColor);
            }
        } else {
            colour(b.common.penColor, a.common.penColor);
        }
    };
    ForEachObjectKind([&](const auto& kind) {
        const auto& b = kind.arrayOf(before);
        const auto& a = kind.arrayOf(after);
        // Inside the lambda a fatal assertion leaves only the lambda: a kind whose count differs
        // is not indexed, and the other kinds are still compared.
        ASSERT_EQ(b.upperBound(), a.upperBound()) << kind.name;
        for (std::int32_t i = 1; i <= b.upperBound(); ++i) pair(b[i], a[i]);
    });
    return reduced;
}

// Corpus drawings in version 351, some written by the writer (already reduced) and all of them
// also as files holding colours above 9, go through the batch in that version: every object
// colour ends up in 0-9, colours up to 9 stay as they were, and solids keep theirs.
TEST(CorpusVersion351, FilteredOutputsCarryOnlyTheColoursVersion351Knows) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "in");
    std::filesystem::create_directories(folder / "out");
    // Single layers without exemptions; the same marks choose the batch's selection and, through
    // Surviving, the expected objects.
    const Marks marks{"", {{0, 9}, {0, 2}}, {}, {}};

    std::vector<std::string> entries;
    int counter = 0;
    for (const CorpusEntry& entry : corpus) {
        JwwData drawing = Read(entry.path.string());
        const std::string stem = entry.path.stem().string();
        // The writer gets a copy, so whatever it does to its argument, RaiseColours below starts
        // from the colours read from the corpus.
        JwwData written = drawing;
        jww::DrawingContext context;
        ASSERT_TRUE(jww::WriteJwwFile(context, (folder / "in" / platform::PathFromUtf8(stem + ".jww")).string(), written, 351));
        entries.push_back((folder / "in" / platform::PathFromUtf8(stem + ".jww")).string());

        RaiseColours(drawing.store.entities, counter);
        for (CDataList& definition : drawing.store.blockDefinitions) {
            // Raised on every definition, outside the alternation, since RaiseColours sees only
            // the members and not the definition's own colour.
            definition.common.penColor = 200;
            RaiseColours(definition.members, counter);
        }
        std::string bytes;
        // Put together from the section writers instead of WriteJwwFile, so that the raised
        // colours reach the file. The header goes first, and both sections are given the same
        // version.
        jww::ByteWriter out(bytes);
        jww::ArchiveTagState tags;
        jww::WriteHeader(out, drawing.header, 351);
        jww::WriteObjectSection(out, drawing.store, 351, tags);
        kestrin::testing::WriteFileBytes(folder / "in" / platform::PathFromUtf8(stem + "-colours.jww"), bytes);
        entries.push_back((folder / "in" / platform::PathFromUtf8(stem + "-colours.jww")).string());
    }
    BatchOptions options;
    options.selection = ValidateRun(BoxesOf(marks), entries.size()).value();
    options.save.folder = (folder / "out").string();
    const BatchResult result = RunBatch(entries, options);
    // Stops before any output is read, as an entry that failed has none to compare.
    ASSERT_TRUE(result.readErrors.empty());
    ASSERT_TRUE(result.writeErrors.empty());

    int reduced = 0;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        SCOPED_TRACE(entries[n]);
        ASSERT_EQ(result.entries[n].status, EntryOutcome::Status::written);
        const JwwData input = Read(entries[n]);
        const JwwData output = Read(result.entries[n].output);
        EXPECT_EQ(output.header.version, 351);
        // The input is filtered first, so that its objects line up by position with those of the
        // output.
        reduced += ExpectReduced(Surviving(input.store.entities, marks, input.header), output.store.entities);
        const auto& before = input.store.blockDefinitions;
        const auto& after = output.store.blockDefinitions;
        ASSERT_EQ(before.upperBound(), after.upperBound());
        for (std::int32_t b = 1; b <= before.upperBound(); ++b) {
            // Tighter than the rule for objects: a definition's own colour that comes out as 0 or
            // 9 fails here.
            EXPECT_TRUE(after[b].common.penColor >= 1 && after[b].common.penColor <= 8);
            // Members are compared without filtering by the marks, because the batch leaves
            // definitions complete; a member dropped from a marked layer would show as a count
            // mismatch.
            reduced += ExpectReduced(before[b].members, after[b].members);
        }
    }
    // The fixtures have to put the rule to work.
    EXPECT_GT(reduced, 1000);
}

}  // namespace
}  // namespace kestrin::batch
