// The entry of the render module, kestrin-cli-render.so: RunRender, under a name the program looks up.
#include "cli/render_module.h"

extern "C" __attribute__((visibility("default"))) int kestrin_cli_render(const kestrin::cli::RenderCommandOptions* options,
                                                                         std::ostream* out, std::ostream* err) {
    return kestrin::cli::RunRender(*options, *out, *err);
}

// The program and the module agree on the entry's type.
static_assert(std::is_same_v<decltype(&kestrin_cli_render), kestrin::cli::RenderModuleEntry>);
