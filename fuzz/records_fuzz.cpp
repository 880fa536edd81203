// The hall of fame's file over any bytes: the reader keeps at most five
// records, passes over every line it cannot read, and raises only when the
// file itself cannot be read. The bytes go through a file of this process's
// own, since the reader takes a file name; a record it gives back must also
// be written and read back as it shows.

#include "fuzz_target.h"
#include "runtime/game_error.h"
#include "text/records_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const vorpel::fuzz::ScratchFile file("records.txt");
    file.write(data, size);
    try {
        const std::vector<vorpel::Record> records = vorpel::read_records(file.path().string());
        if (records.size() > 5) __builtin_trap();
        std::string bytes;
        for (const vorpel::Record& r : records) bytes += vorpel::record_line(r.score, r.name);
        const uint8_t* again = reinterpret_cast<const uint8_t*>(bytes.data());
        file.write(again, bytes.size());
        const std::vector<vorpel::Record> back = vorpel::read_records(file.path().string());
        if (back.size() != records.size()) __builtin_trap();
        for (std::size_t i = 0; i < back.size(); ++i)
            if (back[i].score.value() != records[i].score.value()) __builtin_trap();
    } catch (const vorpel::GameError&) {}
    return 0;
}
