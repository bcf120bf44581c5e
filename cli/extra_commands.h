// Commands that differ from build to build (`render` draws PNG pictures only with Qt or GDI+).
// The build links one implementation of AddExtraCommands: extra_commands_render.cpp,
// extra_commands_gdiplus.cpp or extra_commands_svg.cpp.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace kestrin::cli {

class ExtraCommands {
public:
    using Runner = std::function<int(std::ostream& out, std::ostream& err)>;

    void add(CLI::App* command, Runner run) { commands_.emplace_back(command, std::move(run)); }

    // After parsing: the exit code of the extra command the command line chose, or nothing when
    // it chose none of them.
    std::optional<int> runChosen(std::ostream& out, std::ostream& err) const {
        for (const auto& [command, run] : commands_) {
            if (command->parsed()) return run(out, err);
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<CLI::App*, Runner>> commands_;
};

// Adds this build's optional commands to `app`. The runners keep the commands' options alive.
ExtraCommands AddExtraCommands(CLI::App& app);

}  // namespace kestrin::cli
