// A small drawing with every kind of object, built in memory: the sample the README's main job
// runs on, and a fixture for tests and benchmarks.
#pragma once

#include "model/jww_data.h"

namespace kestrin::tools {

// Lines, an arc, a circle, points with and without their extra fields, texts, solids with and
// without their own colour, a dimension, two block definitions (one nested in the other) and
// inserts of them, spread over layers 0-0, 0-1, 0-2 and 1-0 and named layers. With
// `withImages`, two embedded images stored as Jw_cad stores them ("a.bmp.gz", "b.jpg.gz") and
// the texts that show them.
JwwData MakeSampleDrawing(std::int32_t version = 600, bool withImages = false);

}  // namespace kestrin::tools
