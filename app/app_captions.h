// The window core's captions (desk/window_texts.h) as the Qt strings the widgets take.
#pragma once

#include <QString>

#include "app/qt_text.h"
#include "desk/window_texts.h"

namespace kestrin::app {

inline QString MainCaption() { return ToQString(desk::MainCaption()); }
inline QString ApplicationTitle() { return ToQString(desk::ApplicationTitle()); }
inline QString FileDialogTitle() { return ToQString(desk::FileDialogTitle()); }
inline QString FileDialogFilter() { return ToQString(desk::FileDialogFilter()); }
inline QString CompletionQuestion() { return ToQString(desk::CompletionQuestion()); }

}  // namespace kestrin::app
