#include "desk/startup.h"

#include <system_error>

#include "desk/argument_text_grammar.h"
#include "desk/target_names.h"
#include "platform/file_access.h"

namespace kestrin::desk {

std::filesystem::path InitialOutputFolder(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& homeFolder) {
    if (platform::IsWritableFolder(programFolder)) return programFolder;
    std::error_code error;
    if (std::filesystem::is_directory(homeFolder, error)) return homeFolder;
    return std::filesystem::current_path(error);  // an account without a home folder
}

std::vector<std::string> CommandLineTokens(const std::optional<std::string>& argumentText,
                                           const std::vector<std::string>& arguments) {
    if (argumentText) return SplitArgumentText(*argumentText);
    return arguments;
}

StartupState StartupFromArguments(const std::vector<std::string>& tokens, const std::filesystem::path& programFolder,
                                  const std::filesystem::path& homeFolder) {
    return StartupState{InitialOutputFolder(programFolder, homeFolder), ListedNames(tokens)};
}

std::vector<std::string> NamesToHandOver(const std::vector<std::string>& tokens,
                                         const std::filesystem::path& currentFolder) {
    std::vector<std::string> names;
    for (const std::string& name : ListedNames(tokens)) {
        std::string full = AbsoluteName(name, currentFolder);
        if (!full.empty()) names.push_back(std::move(full));
    }
    return names;
}

}  // namespace kestrin::desk
