#pragma once
// The hall of fame as a file the player keeps: the page's "Save" and "Load"
// buttons, the last resort against a browser that clears what it keeps for
// the page. The page saves the game's own records.txt as it is, and loads a
// file back only through the game's own reader (text/records_file.h).

#include <string>

namespace vorpel {

// Where the game keeps the hall of fame; the page asks for it by
// vorpel_records_path.
void offer_hall_of_fame_file(const std::string& records_path);

}  // namespace vorpel
