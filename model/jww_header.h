// The header section of a drawing: the signature, the version, the memo and the drawing's
// settings. Apart from the version, the layer tables and the colour table, nothing here is
// interpreted; every field is carried from the file read to the file written.
// Tables with one entry per layer are flat, by LayerIndex.
#pragma once

#include <array>
#include <cstdint>

#include "model/jww_string.h"
#include "model/layer_address.h"

namespace kestrin {

inline constexpr int kColorTableSize = 357;  // colour numbers 0 (background), 1-9, 100-356

struct JwwHeader {
    std::array<char, 8> signature{};
    std::int32_t version = 0;
    JwwString memo;
    std::int32_t paperSize = 0;
    std::int32_t dimensionSetting1 = 0, dimensionSetting2 = 0, dimensionSetting3 = 0,
                 dimensionSetting4 = 0, dimensionSetting5 = 0;
    std::int32_t writeGroup = 0;
    std::array<std::int32_t, kGroupCount> groupState{};  // coded like layerState
    std::array<std::int32_t, kGroupCount> groupWriteLayer{};
    std::array<double, kGroupCount> groupScale{};
    std::array<std::int32_t, kGroupCount> groupProtect{};  // coded like layerProtect
    // 0 hidden, 1 display-only, 2 editable, 3 write layer.
    std::array<std::int32_t, kLayerCount> layerState{};
    // 0 not protected, 1 protected (display state changeable), 2 protected (display state fixed).
    std::array<std::int32_t, kLayerCount> layerProtect{};
    std::int32_t maxDrawWidth = 0;
    double printOriginX = 0, printOriginY = 0, printScale = 0;
    std::int32_t printSetting = 0, gridMode = 0;
    double gridMinSpacing = 0, gridSpacingX = 0, gridSpacingY = 0, gridOriginX = 0, gridOriginY = 0;
    std::array<JwwString, kLayerCount> layerName{};
    std::array<JwwString, kGroupCount> groupName{};
    double shadowLevel = 0, shadowLatitude = 0;
    std::int32_t shadowTimeFlag = 0;
    double wallShadowLevel = 0;
    double skyMapLevel = 0, skyMapDiameter = 0;
    std::int32_t mmUnit3d = 0;
    double viewScale = 0, viewOriginX = 0, viewOriginY = 0;
    double rangeScale = 0, rangeOriginX = 0, rangeOriginY = 0;
    std::array<double, 9> markJumpScale{}, markJumpX{}, markJumpY{};  // entries 1-8 used
    std::array<std::int32_t, 9> markJumpGroup{};
    double reservedD1 = 0;
    std::int32_t reservedD2 = 0;
    std::array<double, 10> parallelSpacing{};
    double parallelEndExtension = 0;
    // By colour number; entry 0 of penColorRgb is the background colour. Colours are 0x00BBGGRR.
    std::array<std::int32_t, kColorTableSize> penColorRgb{}, penColorWidth{};
    std::array<JwwString, 257> colorName{};  // name of colour 100 + index
    std::array<std::int32_t, kColorTableSize> printColorRgb{}, printColorWidth{};
    std::array<double, kColorTableSize> printPointRadius{};
    // By line type number: 2-9, 11-15 (random lines), 16-19 (double length), 30-62 (extended).
    std::array<std::int32_t, 63> lineTypePattern{}, lineTypeUnitDots{}, lineTypePitch{}, lineTypePrintPitch{};
    std::array<std::int32_t, 20> randomLineAmplitude{}, randomLinePrintAmplitude{};
    std::array<JwwString, 33> lineTypeName{};
    std::array<std::int32_t, 33> lineTypeSegmentCount{};
    std::array<std::array<double, 11>, 33> lineTypeSegment{};  // second index 1-10 used
    std::int32_t pointRadiusOnScreen = 0, pointRadiusOnPrint = 0, bitmapFirst = 0, reverseDraw = 0,
                 reverseSearch = 0, colorPrint = 0, printByLayer = 0, printByColor = 0,
                 printContinuous = 0, printCommonGray = 0, printSkipDisplayOnly = 0;
    std::int32_t drawingTime = 0, eyeInitFlag = 0;
    std::int32_t perspectiveAngleH = 0, birdsEyeAngleH = 0, isometricAngleH = 0;
    double perspectiveHeight = 0, perspectiveDistance = 0, birdsEyeHeight = 0, birdsEyeDistance = 0,
           isometricAngleV = 0, lastLineLength = 0, lastBoxWidth = 0, lastBoxHeight = 0,
           lastCircleRadius = 0;
    std::int32_t solidAnyColor = 0, solidColor = 0;
    std::array<double, 11> textStyleWidth{}, textStyleHeight{}, textStyleSpacing{};  // 1-10 used
    std::array<std::int32_t, 11> textStyleColor{};
    double writeTextWidth = 0, writeTextHeight = 0, writeTextSpacing = 0;
    std::int32_t writeTextColor = 0, writeTextStyle = 0;
    double textArrangePitch = 0, textArrangeCount = 0;
    std::int32_t textOffsetEnabled = 0;
    std::array<double, 3> textOffsetX{}, textOffsetY{};  // left, centre, right; bottom, middle, top
    std::array<std::int32_t, 14> reservedA{};
    std::int32_t reservedB = 0;
    std::int32_t reservedC4 = 0;
    double reservedC1 = 0, reservedC2 = 0, reservedC3 = 0, reservedC5 = 0, reservedC6 = 0;

    bool operator==(const JwwHeader&) const = default;
};

}  // namespace kestrin
