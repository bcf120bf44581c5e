// A Linux build with the render library: `render` is there, drawn by the render module, which is
// loaded when the command runs.
#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/extra_commands.h"
#include "cli/render_command_line.h"
#include "cli/render_module.h"

namespace kestrin::cli {
namespace {

// The module lies where the build and the installation put it, at KESTRIN_RENDER_MODULE from the
// program's own folder: found from the program's path, never from the environment or the command
// line. It stays loaded until the program ends (Qt's application lives as long as the process).
int RunRenderModule(const RenderCommandOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        err << "render: the program's own folder is not known: " << failed.message() << '\n';
        return 1;
    }
    const std::filesystem::path module = program.parent_path() / KESTRIN_RENDER_MODULE;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        err << "render: " << module.string() << " cannot be loaded: " << dlerror() << '\n';
        return 1;
    }
    const auto entry = reinterpret_cast<RenderModuleEntry>(dlsym(handle, kRenderModuleEntry));
    if (entry == nullptr) {
        err << "render: " << module.string() << " has no " << kRenderModuleEntry << '\n';
        return 1;
    }
    return entry(&options, &out, &err);
}

}  // namespace

ExtraCommands AddExtraCommands(CLI::App& app) {
    auto options = std::make_shared<RenderCommandOptions>();
    CLI::App* render = AddRenderCommand(app, *options);

    ExtraCommands extra;
    extra.add(render, [options](std::ostream& out, std::ostream& err) { return RunRenderModule(*options, out, err); });
    return extra;
}

}  // namespace kestrin::cli
