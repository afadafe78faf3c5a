// Packaged read-only files (content/). A desktop build reads the content folder; a phone
// build backs the same calls with its package.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dig {

class ContentFiles {
  public:
    // Relative names like "scenes/level0.json". Names that climb out of the package
    // ("..", absolute paths) are refused.
    static std::optional<std::string> read(const std::string& name);
    static bool exists(const std::string& name);
    static std::vector<std::string> list(const std::string& folder);  // file names in a folder
    static void setRoot(const std::string& dir);
    static const std::string& root();
    static bool isSafeName(const std::string& name);
};

}  // namespace dig
