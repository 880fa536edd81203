/*
 * Tells the page where the records live and where to drop a file, then takes any dropped file into
 * the hall of fame at a waiting point. offer_hall_of_fame_file must run first, because it sets the
 * records_path that take_offered_hall_of_fame replaces. Any failure becomes a problem text for the
 * page, and an empty text means the file was taken.
 */
#include "web/hall_of_fame_file.h"

#include <cstdio>
#include <string>

#include "runtime/file_io.h"
#include "runtime/game_error.h"
#include "text/records_file.h"

// The page's side, in web_storage.js.
extern "C" {
void vorpel_page_hall_file(const char* records_path, const char* offered_path, double largest_file);
int vorpel_page_hall_offered();
void vorpel_page_hall_taken(const char* problem);
}

namespace vorpel {

namespace {
std::string records_path;
// Where the page puts a file offered as the hall of fame.
constexpr const char* OFFERED = "/tmp/offered-records.txt";
}  // namespace

void offer_hall_of_fame_file(const std::string& path) {
    records_path = path;
    vorpel_page_hall_file(records_path.c_str(), OFFERED, static_cast<double>(MAX_FILE_BYTES));
}

void take_offered_hall_of_fame() {
    if (!vorpel_page_hall_offered()) return;
    std::string bytes;
    FileFailure failure;
    std::string problem;
    if (!read_whole_file(OFFERED, bytes, failure)) {
        problem = failure.reason();
    } else {
        try {
            // An empty file is taken as it is, but a non-empty one only when the game's reader
            // finds records in it.
            if (!bytes.empty() && read_records(OFFERED).empty())
                problem =
                    "it holds no record of the hall of fame (a score, then a name, on each line): "
                    "the hall of fame is as it was";
            else
                replace_file(records_path, bytes);
        } catch (const GameError& e) {
            problem = std::string("it could not be taken: ") + e.what();
        }
    }
    std::remove(OFFERED);
    vorpel_page_hall_taken(problem.c_str());
}

}  // namespace vorpel
