// One QApplication for the window tests, on the offscreen platform unless another is asked for,
// set up in Japanese as the program is.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/japanese_ui_setup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // The window's tests see the buttons, dialogs and face the program shows.
    kestrin::app::SetUpJapaneseUi(application);
    return RUN_ALL_TESTS();
}
