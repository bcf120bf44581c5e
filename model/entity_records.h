// The seven kinds of drawing object, field for field as Jw_cad stores them. Every record begins
// with the attributes all objects share. Reading starts from a zeroed record, so fields a file
// does not hold stay 0.
#pragma once

#include <cstdint>

#include "model/jww_string.h"

namespace kestrin {

// The codes that tie a draw order entry to the array of its kind.
enum class EntityType : std::int16_t {
    none = 0,
    sen = 1,     // CDataSen, line
    enko = 2,    // CDataEnko, arc or circle
    ten = 3,     // CDataTen, point
    moji = 4,    // CDataMoji, text
    solid = 5,   // CDataSolid, filled quadrilateral
    sunpou = 6,  // CDataSunpou, dimension
    block = 7,   // CDataBlock, block insert
};

// The attributes every object and block definition begins with; 15 bytes on disk.
struct EntityCommon {
    std::int32_t group = 0;
    std::uint8_t penStyle = 0;  // line type; on a point, 100 announces the extra fields
    std::int16_t penColor = 0;  // colour number; on a solid, 10 announces its own colour value
    std::int16_t penWidth = 0;
    std::int16_t layer = 0;       // layer within its group, 0-15 in a valid drawing
    std::int16_t layerGroup = 0;  // 0-15 in a valid drawing
    std::int16_t flags = 0;
    bool operator==(const EntityCommon&) const = default;
};

// A point's pen style that announces code, angle and scale.
inline constexpr std::uint8_t kPointWithExtras = 100;
// A solid's colour number that announces its own colour value.
inline constexpr std::int16_t kSolidOwnColor = 10;

struct CDataSen {
    EntityCommon common;
    double startX = 0, startY = 0, endX = 0, endY = 0;
    bool operator==(const CDataSen&) const = default;
};

struct CDataEnko {
    EntityCommon common;
    double centerX = 0, centerY = 0, radius = 0;
    double startAngle = 0, arcAngle = 0, tiltAngle = 0, flatness = 0;
    std::int32_t fullCircle = 0;
    bool operator==(const CDataEnko&) const = default;
};

struct CDataTen {
    EntityCommon common;
    double x = 0, y = 0;
    std::int32_t temporary = 0;
    // Present on disk only when common.penStyle is 100.
    std::int32_t code = 0;
    double angle = 0, scale = 0;
    bool operator==(const CDataTen&) const = default;
};

struct CDataMoji {
    EntityCommon common;
    double startX = 0, startY = 0, endX = 0, endY = 0;
    std::int32_t textType = 0;
    double sizeX = 0, sizeY = 0, spacing = 0, angle = 0;
    JwwString fontName;
    JwwString text;  // an image text holds the marker "^@BM%temp%"
    bool operator==(const CDataMoji&) const = default;
};

struct CDataSolid {
    EntityCommon common;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::int32_t rgbColor = 0;  // present on disk only when common.penColor is 10
    bool operator==(const CDataSolid&) const = default;
};

// A dimension: its parts are whole records of other kinds, each with its own attributes.
struct CDataSunpou {
    EntityCommon common;
    CDataSen line;
    CDataMoji label;
    // The parts below are on disk only from version 420 on.
    std::int16_t sxfMode = 0;
    CDataSen auxLine1, auxLine2;
    CDataTen point1, point2, point3, point4;
    bool operator==(const CDataSunpou&) const = default;
};

struct CDataBlock {
    EntityCommon common;
    double refX = 0, refY = 0, scaleX = 0, scaleY = 0, rotation = 0;
    std::int32_t number = 0;  // block number of the definition shown
    bool operator==(const CDataBlock&) const = default;
};

}  // namespace kestrin
