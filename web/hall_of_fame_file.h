#pragma once
// The hall of fame as a file the player keeps: the page's "Save" and "Load"
// buttons, the last resort against a browser that clears what it keeps for
// the page. The page saves the game's own records.txt as it is, and a file
// it loads goes through the game's own reader (text/records_file.h) before
// it replaces records.txt. The page never calls into the game: it puts the
// file where the game looks, and the game takes it at its next waiting point.

#include <string>

namespace vorpel {

// Tells the page where the hall of fame is kept, where to put a file to be
// taken, and the largest file the game reads.
void offer_hall_of_fame_file(const std::string& records_path);

// At a waiting point: takes the file the page put there, if any, as the hall
// of fame when the game's reader finds records in it (or it is empty),
// replacing records.txt in one step; tells the page how it went. A file
// without records leaves the hall of fame as it was.
void take_offered_hall_of_fame();

}  // namespace vorpel
