#include "jww/header_section.h"

#include <concepts>
#include <cstring>
#include <string_view>

#include "jww/archive_primitives.h"
#include "model/format_versions.h"

namespace kestrin::jww {
namespace {

// The fixed-width fields of the header.
template <class T>
concept HeaderScalar = std::same_as<T, std::int32_t> || std::same_as<T, double>;

// Reads each field into its member. Once a read has failed nothing more is read or stored, so
// the members after the failing one keep their previous values.
class HeaderReader {
public:
    explicit HeaderReader(ByteReader& in) : in_(in) {}

    void field(std::int32_t& value) { scalar(value, [this] { return in_.i32(); }); }
    void field(double& value) { scalar(value, [this] { return in_.f64(); }); }
    void field(JwwString& text) {
        if (!in_.ok()) return;
        const std::size_t start = in_.position();
        if (!ReadString(in_, text)) failedAt_ = start;
    }

    // A row of numbers: checked against what is left once and copied, or, where the data runs
    // out inside the row, read field by field as above.
    template <HeaderScalar... T>
    void scalars(T&... values) {
        constexpr std::size_t total = (sizeof(T) + ...);
        if (!in_.ok() || in_.remaining() < total) {
            (field(values), ...);
            return;
        }
        const char* at = in_.take(total).data();
        ((std::memcpy(&values, at, sizeof(T)), at += sizeof(T)), ...);
    }

    bool failed() const { return !in_.ok(); }
    // Where the field that could not be read began.
    std::size_t failedAt() const { return failedAt_; }

private:
    template <class T, class Read>
    void scalar(T& value, Read read) {
        if (!in_.ok()) return;
        const T readValue = read();
        if (in_.ok()) value = readValue;
        else failedAt_ = in_.failPosition();
    }

    ByteReader& in_;
    std::size_t failedAt_ = 0;
};

class HeaderWriter {
public:
    explicit HeaderWriter(ByteWriter& out) : out_(out) {}

    void field(std::int32_t value) { out_.i32(value); }
    void field(double value) { out_.f64(value); }
    void field(const JwwString& text) { WriteString(out_, text); }
    // A row of numbers, appended at once.
    template <HeaderScalar... T>
    void scalars(const T&... values) {
        char raw[(sizeof(T) + ...)];
        char* at = raw;
        ((std::memcpy(at, &values, sizeof(T)), at += sizeof(T)), ...);
        out_.bytes(std::string_view(raw, sizeof raw));
    }

private:
    ByteWriter& out_;
};

// One row of the layout: its fields one after another, without gaps; a row of numbers alone
// goes to the reader or writer at once (the same bytes as field by field).
template <class Io, class... Field>
void Row(Io& io, Field&... fields) {
    if constexpr (sizeof...(Field) > 1 && requires { io.scalars(fields...); }) {
        io.scalars(fields...);
    } else {
        (io.field(fields), ...);
    }
}

// Every field after the memo, in file order. `Header` is JwwHeader for reading and
// const JwwHeader for writing, so both directions walk this one list and cannot drift apart.
// Rows of the extended colour table, the extended line types and the named line types exist
// from version 420 on.
template <class Io, class Header>
void VisitHeader(Io& io, Header& h, std::int32_t version) {
    Row(io, h.paperSize);
    Row(io, h.writeGroup);
    for (int g = 0; g < kGroupCount; ++g) {
        Row(io, h.groupState[g], h.groupWriteLayer[g], h.groupScale[g], h.groupProtect[g]);
        for (int l = 0; l < kLayersPerGroup; ++l) {
            Row(io, h.layerState[LayerIndex(g, l)], h.layerProtect[LayerIndex(g, l)]);
        }
    }
    for (auto& value : h.reservedA) Row(io, value);
    Row(io, h.dimensionSetting1, h.dimensionSetting2, h.dimensionSetting3, h.dimensionSetting4,
        h.dimensionSetting5);
    Row(io, h.reservedB);
    Row(io, h.maxDrawWidth);
    Row(io, h.printOriginX, h.printOriginY, h.printScale);
    Row(io, h.printSetting, h.gridMode);
    Row(io, h.gridMinSpacing, h.gridSpacingX, h.gridSpacingY, h.gridOriginX, h.gridOriginY);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) Row(io, h.layerName[LayerIndex(g, l)]);
    }
    for (auto& name : h.groupName) Row(io, name);
    Row(io, h.shadowLevel, h.shadowLatitude, h.shadowTimeFlag, h.wallShadowLevel);
    Row(io, h.skyMapLevel, h.skyMapDiameter);
    Row(io, h.mmUnit3d);
    Row(io, h.viewScale, h.viewOriginX, h.viewOriginY, h.rangeScale, h.rangeOriginX, h.rangeOriginY);
    for (int n = 1; n <= 8; ++n) {
        Row(io, h.markJumpScale[n], h.markJumpX[n], h.markJumpY[n], h.markJumpGroup[n]);
    }
    Row(io, h.reservedC1, h.reservedC2, h.reservedC3, h.reservedC4, h.reservedC5, h.reservedC6);
    Row(io, h.reservedD1, h.reservedD2);
    for (auto& spacing : h.parallelSpacing) Row(io, spacing);
    Row(io, h.parallelEndExtension);
    for (int n = 0; n <= 9; ++n) Row(io, h.penColorRgb[n], h.penColorWidth[n]);
    for (int n = 0; n <= 9; ++n) Row(io, h.printColorRgb[n], h.printColorWidth[n], h.printPointRadius[n]);
    // Line types 2-9, the random lines 11-15 (an amplitude in place of the unit dots) and the
    // double-length line types 16-19.
    for (int n = 2; n <= 9; ++n) {
        Row(io, h.lineTypePattern[n], h.lineTypeUnitDots[n], h.lineTypePitch[n], h.lineTypePrintPitch[n]);
    }
    for (int n = 11; n <= 15; ++n) {
        Row(io, h.lineTypePattern[n], h.randomLineAmplitude[n], h.lineTypePitch[n],
            h.randomLinePrintAmplitude[n], h.lineTypePrintPitch[n]);
    }
    for (int n = 16; n <= 19; ++n) {
        Row(io, h.lineTypePattern[n], h.lineTypeUnitDots[n], h.lineTypePitch[n], h.lineTypePrintPitch[n]);
    }
    Row(io, h.pointRadiusOnScreen, h.pointRadiusOnPrint, h.bitmapFirst, h.reverseDraw, h.reverseSearch,
        h.colorPrint, h.printByLayer, h.printByColor, h.printContinuous, h.printCommonGray,
        h.printSkipDisplayOnly, h.drawingTime, h.eyeInitFlag, h.perspectiveAngleH, h.birdsEyeAngleH,
        h.isometricAngleH);
    Row(io, h.perspectiveHeight, h.perspectiveDistance, h.birdsEyeHeight, h.birdsEyeDistance,
        h.isometricAngleV, h.lastLineLength, h.lastBoxWidth, h.lastBoxHeight, h.lastCircleRadius);
    Row(io, h.solidAnyColor, h.solidColor);
    if (version >= kFirstVersionWithExtendedTables) {
        for (int n = 100; n <= 356; ++n) Row(io, h.penColorRgb[n], h.penColorWidth[n]);
        for (int n = 100; n <= 356; ++n) {
            Row(io, h.colorName[n - 100], h.printColorRgb[n], h.printColorWidth[n], h.printPointRadius[n]);
        }
        for (int n = 30; n <= 62; ++n) {
            Row(io, h.lineTypePattern[n], h.lineTypeUnitDots[n], h.lineTypePitch[n],
                h.lineTypePrintPitch[n]);
        }
        for (int n = 0; n <= 32; ++n) {
            Row(io, h.lineTypeName[n], h.lineTypeSegmentCount[n]);
            for (int k = 1; k <= 10; ++k) Row(io, h.lineTypeSegment[n][k]);
        }
    }
    for (int n = 1; n <= 10; ++n) {
        Row(io, h.textStyleWidth[n], h.textStyleHeight[n], h.textStyleSpacing[n], h.textStyleColor[n]);
    }
    Row(io, h.writeTextWidth, h.writeTextHeight, h.writeTextSpacing, h.writeTextColor, h.writeTextStyle);
    Row(io, h.textArrangePitch, h.textArrangeCount);
    Row(io, h.textOffsetEnabled);
    for (auto& offset : h.textOffsetX) Row(io, offset);
    for (auto& offset : h.textOffsetY) Row(io, offset);
}

Failure<DrawingError> HeaderFailure(std::size_t position) {
    return Failure(DrawingError{DrawingFailure::header, position, {}});
}

}  // namespace

Result<void, DrawingError> ReadHeader(ByteReader& in, JwwHeader& header) {
    if (!in.ok()) return HeaderFailure(in.failPosition());
    HeaderReader reader(in);
    VisitHeader(reader, header, header.version);
    if (reader.failed()) return HeaderFailure(reader.failedAt());
    return {};
}

void WriteHeader(ByteWriter& out, const JwwHeader& header, std::int32_t version) {
    out.bytes(std::string_view(header.signature.data(), header.signature.size()));
    out.i32(version);
    WriteString(out, header.memo);
    HeaderWriter writer(out);
    VisitHeader(writer, header, version);
}

}  // namespace kestrin::jww
