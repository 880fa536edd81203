#include "tools/levels/level_build.h"

#include <algorithm>
#include <filesystem>

#include "level_file/level_writer.h"
#include "runtime/file_io.h"
#include "tools/levels/level_checks.h"
#include "tools/levels/level_source.h"

namespace vorpel::levels {

namespace fs = std::filesystem;

std::vector<std::string> level_source_paths(const std::string& dir) {
    std::vector<std::string> paths;
    std::error_code ec;
    // Every source is read, whatever it is: a pipe or a folder named like a
    // source is refused by name rather than passed over.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") paths.push_back(it->path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string build_level_file(const std::string& dir, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back(dir + ": not a folder");
        return "";
    }
    const std::vector<std::string> paths = level_source_paths(dir);
    if (paths.empty()) {
        errors.push_back(dir + ": no level sources (*.txt)");
        return "";
    }
    std::vector<LevelRecord> levels;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        std::string text;
        FileFailure failure;
        if (!read_whole_file(path, text, failure)) {
            errors.push_back(failure.message());
            continue;
        }
        LevelRecord level;
        if (!compile_level_source(text, path, level, errors)) continue;
        // The level's number is its place in the file.
        for (const LevelProblem& p : check_level(level, static_cast<int>(i) + 1))
            errors.push_back(report_line(path, p));
        levels.push_back(level);
    }
    if (!errors.empty()) return "";
    return format_level_file(levels);
}

}  // namespace vorpel::levels
