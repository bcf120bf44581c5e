// A row of a section's layout: fields one after another, without gaps, each read or written by
// the walker `io` in its own width. The header and the object records are described in rows.
#pragma once

namespace kestrin::jww {

template <class Io, class... Field>
void Row(Io& io, Field&... fields) {
    (io.field(fields), ...);
}

}  // namespace kestrin::jww
