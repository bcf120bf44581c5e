// Version 351 knows only the colour numbers up to 9. Before a drawing is written in that
// version, every object colour number above 9 is replaced by the number, 1 to 8, of the colour
// nearest to it in the drawing's own colour table.
#pragma once

#include <cstdint>

#include "model/jww_data.h"

namespace kestrin {

// The colour number, 1 to 8, nearest to colour `colorNumber` by the sum of the three channel
// differences; on a tie the lowest number. A colour equal to the background (entry 0) is
// matched inverted, since it would not show on the screen. Numbers of 9 and less, negative
// ones included, come back unchanged; so do numbers above 356, which the table does not reach.
std::int16_t NearestPenColor(const JwwHeader& header, std::int16_t colorNumber);

// A copy of `list` with the colour numbers of its lines, arcs and circles, points, texts, block
// inserts and dimensions (the dimension's own and those of its eight parts) reduced. Solids keep
// theirs: colour number 10 on a solid announces a colour value of its own.
EntityList ReducePenColors(const JwwHeader& header, const EntityList& list);

// A copy of `drawing` with its objects, its block definitions and their members reduced; the
// header, the block table and the images are unchanged.
JwwData ReduceDrawingColors(const JwwData& drawing);

}  // namespace kestrin
