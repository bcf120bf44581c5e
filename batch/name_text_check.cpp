#include "batch/name_text_check.h"

namespace kestrin::batch {

bool NameTextHoldsPath(const SaveSettings& save) {
    // Any drawing's name will do: the text is what decides whether the name stays plain.
    return save.newName && !IsPlainFileName(OutputFileName("a.jww", save));
}

}  // namespace kestrin::batch
