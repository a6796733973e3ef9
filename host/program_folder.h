// The device's program folder, "\Program Files\Keza": where the program's module lies
// and where the hosts put what a handheld's installer leaves beside it (the help
// pages, the web page's first settings file).
#pragma once

namespace host {

constexpr wchar_t kProgramFolder[] = L"\\Program Files\\Keza";
constexpr char kProgramFolderText[] = "\\Program Files\\Keza";  // for messages

}  // namespace host
