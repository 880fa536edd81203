#include "web/hall_of_fame_file.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "runtime/file_io.h"
#include "runtime/game_error.h"
#include "text/records_file.h"

namespace vorpel {

namespace {
std::string records_path;
std::string answer;  // what vorpel_take_records last said, kept for the page to read
}  // namespace

void offer_hall_of_fame_file(const std::string& path) { records_path = path; }

}  // namespace vorpel

// The page's calls. They never wait, so the page may make them while the
// game waits at any waiting point.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vorpel_records_path() { return vorpel::records_path.c_str(); }

EMSCRIPTEN_KEEPALIVE double vorpel_largest_file() { return static_cast<double>(vorpel::MAX_FILE_BYTES); }

// Takes the file at `from` (where the page put the player's file `name`) as
// the hall of fame when the game's reader finds records in it, or when it is
// empty, replacing records.txt in one step, and removes it. Returns "" when
// it is taken, else the line for the page: the hall of fame is then as it was.
EMSCRIPTEN_KEEPALIVE const char* vorpel_take_records(const char* from, const char* name) {
    using namespace vorpel;
    std::string bytes;
    FileFailure failure;
    answer.clear();
    if (!read_whole_file(from, bytes, failure)) {
        answer = std::string(name) + ": " + failure.reason();
    } else {
        try {
            if (!bytes.empty() && read_records(from).empty())
                answer = std::string(name) +
                         " holds no record of the hall of fame (a score, then a name, on each line): "
                         "the hall of fame is as it was.";
            else
                replace_file(records_path, bytes);
        } catch (const GameError& e) {
            answer = std::string(name) + " could not be taken: " + e.what();
        }
    }
    std::remove(from);
    return answer.c_str();
}
}
