// What every command says when it does not run.
#include "tools/command.h"

namespace keza_tool {

std::string HelpPage(const Command& command) {
    return std::string("usage: ") + command.synopsis + "\n" + command.details;
}

Invocation Refusal(const std::string& usageError) {
    Invocation invocation;
    invocation.usageError = usageError;
    return invocation;
}

}  // namespace keza_tool
