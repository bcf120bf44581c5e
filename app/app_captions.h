// The window's captions and fixed texts (messages/window_texts.h, for every front-end) as the Qt
// strings the widgets take.
#pragma once

#include <QString>

#include "app/qt_text.h"
#include "messages/window_texts.h"

namespace kestrin::app {

inline QString MainCaption() { return ToQString(messages::MainCaption()); }
inline QString ApplicationTitle() { return ToQString(messages::ApplicationTitle()); }
inline QString FileDialogTitle() { return ToQString(messages::FileDialogTitle()); }
inline QString FileDialogFilter() { return ToQString(messages::FileDialogFilter()); }
inline QString CompletionQuestion() { return ToQString(messages::CompletionQuestion()); }

}  // namespace kestrin::app
