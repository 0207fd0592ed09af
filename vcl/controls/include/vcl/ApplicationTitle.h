#pragma once
// The application title rule: the executable's file name without its folder, cut at its first
// ".", every character after the first in lower case. "/opt/x/ABC.EXE" -> "Abc".

#include <string>
#include <string_view>

namespace vcl {

std::string ApplicationTitleFromPath(std::string_view executablePath);

}  // namespace vcl
