// What `kestrin-cli info` tells about one drawing, as text and as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/jww_data.h"

namespace kestrin::cli {

nlohmann::json DrawingReportJson(const std::string& file, const JwwData& drawing);
std::string DrawingReportText(const std::string& file, const JwwData& drawing);

}  // namespace kestrin::cli
