#pragma once
// Verifying a replay: the game played back headless, as fast as the machine
// goes (virtual time, no READY? waits), every checksum and the result
// compared with those the replay carries.

#include <string>

#include "replay/replay_file.h"
#include "runner/session.h"

namespace vorpel {

struct VerifyReport {
    int status = 0;    // 0 verified, 1 it differs, 2 the game cannot take it
    std::string line;  // what vorpel-run --verify prints
};

// Plays the replay in the session, which must be fresh (started up by
// nothing yet); the seed does not matter, the replay carries its own.
VerifyReport verify_replay(Session& session, const Replay& replay);

// The bytes of a replay file read and verified; the file named in every
// line of a refusal.
VerifyReport verify_replay_bytes(Session& session, const std::string& name, const std::string& bytes);

}  // namespace vorpel
