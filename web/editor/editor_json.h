#pragma once
// The editor's answers to the page are JSON; its strings are the level's
// bytes, each byte one character (\u0080..\u00ff above ASCII), so that the
// page can hand every byte back unchanged.

#include <string>

namespace vorpel {

std::string json_string(const std::string& bytes);

}  // namespace vorpel
