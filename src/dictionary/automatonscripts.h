#pragma once

#include <string_view>

// The Unicode scripts RE2 and PCRE2 both name, and where they give them different members.
namespace AutomatonScripts {

bool isScript(std::u32string_view name);
// RE2 class items for what PCRE2 adds to a script RE2 names alike; empty when nothing.
std::string_view extensionItems(std::u32string_view script);

} // namespace AutomatonScripts
