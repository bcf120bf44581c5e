// Block definitions that insert themselves, directly or through others, and definitions that
// multiply each other: each picture ends, and shows every definition once per way in.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/render/test_drawing.h"

namespace kestrin::render::testing {
namespace {

// A definition holding one short upright line at x, and inserts of other definitions moved by
// (dx, 0).
CDataList Definition(std::int32_t number, double x) {
    CDataList d;
    d.number = number;
    AddObject(d.members, Line(On(0, 0, 2), x, 60, x, 90));
    return d;
}

CDataBlock InsertOf(std::int32_t number, double dx) {
    CDataBlock b;
    b.common = On(0, 1, 1);
    b.refX = dx;
    b.scaleX = b.scaleY = 1;
    b.number = number;
    return b;
}

void Define(JwwData& drawing, const CDataList& definition) {
    const std::int32_t position = drawing.store.blockDefinitions.append(definition);
    drawing.store.blockIndexByNumber.set(definition.number, position);
}

TEST(BlockRecursion, ADefinitionThatInsertsItselfIsDrawnOnce) {
    JwwData drawing = FramedDrawing();
    CDataList self = Definition(3, 20);
    AddObject(self.members, InsertOf(3, 40));  // itself, 40 to the right
    Define(drawing, self);
    AddObject(drawing.store.entities, InsertOf(3, 0));

    const QImage image = Picture(drawing);
    EXPECT_TRUE(InkedNear(image, 20, 75, kRed));
    EXPECT_TRUE(BlankNear(image, 60, 75)) << "the inner insert of itself is not drawn";
}

TEST(BlockRecursion, DefinitionsThatInsertEachOtherAreEachDrawnOnce) {
    JwwData drawing = FramedDrawing();
    CDataList a = Definition(10, 20);
    AddObject(a.members, InsertOf(11, 40));
    CDataList b = Definition(11, 20);
    AddObject(b.members, InsertOf(12, 40));
    CDataList c = Definition(12, 20);
    AddObject(c.members, InsertOf(10, 40));  // back to the first
    Define(drawing, a);
    Define(drawing, b);
    Define(drawing, c);
    AddObject(drawing.store.entities, InsertOf(10, 0));

    const QImage image = Picture(drawing);
    EXPECT_TRUE(InkedNear(image, 20, 75, kRed));   // a
    EXPECT_TRUE(InkedNear(image, 60, 75, kRed));   // b inside a
    EXPECT_TRUE(InkedNear(image, 100, 75, kRed));  // c inside b
    EXPECT_TRUE(BlankNear(image, 140, 75)) << "a is not drawn again inside c";
    EXPECT_TRUE(std::isfinite(DrawingBounds(drawing).width()));
}

TEST(BlockRecursion, DefinitionsThatMultiplyEachOtherStillEnd) {
    // Each of 40 definitions inserts the next one twice: 2^40 lines if nothing stopped it.
    JwwData drawing = FramedDrawing();
    constexpr int kLevels = 40;
    for (int n = 0; n < kLevels; ++n) {
        CDataList d = Definition(n, 20);
        if (n + 1 < kLevels) {
            AddObject(d.members, InsertOf(n + 1, 0));
            AddObject(d.members, InsertOf(n + 1, 0));
        }
        Define(drawing, d);
    }
    AddObject(drawing.store.entities, InsertOf(0, 0));
    const QImage image = Picture(drawing);
    EXPECT_TRUE(InkedNear(image, 20, 75, kRed));
}

TEST(BlockRecursion, AnInsertOfAMissingDefinitionDrawsNothing) {
    JwwData drawing = FramedDrawing();
    Define(drawing, Definition(1, 20));
    AddObject(drawing.store.entities, InsertOf(2, 0));   // no definition 2
    AddObject(drawing.store.entities, InsertOf(-1, 0));  // no negative numbers
    const QImage image = Picture(drawing);
    EXPECT_TRUE(BlankNear(image, 20, 75));
    EXPECT_TRUE(InkedNear(image, 0, 0, kBlack));
}

}  // namespace
}  // namespace kestrin::render::testing
