// The window's captions and fixed texts as Qt strings: messages/window_texts.h holds them for
// every front-end, in UTF-8.
#pragma once

#include <QString>

#include "messages/window_texts.h"

namespace kestrin::app {

inline QString MainCaption() { return QString::fromStdString(messages::MainCaption()); }
inline QString ApplicationTitle() { return QString::fromStdString(messages::ApplicationTitle()); }
inline QString FileDialogTitle() { return QString::fromStdString(messages::FileDialogTitle()); }
inline QString FileDialogFilter() { return QString::fromStdString(messages::FileDialogFilter()); }
inline QString CompletionQuestion() { return QString::fromStdString(messages::CompletionQuestion()); }

}  // namespace kestrin::app
