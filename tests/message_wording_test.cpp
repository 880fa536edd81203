// The words of the message box: the game's own messages (the refusals of a
// level file, a recording and a file too large) are worded so that the box's
// cut every 24 characters falls between words, and they name the file; the
// classic error messages are shown as they always were.

#include <gtest/gtest.h>

#include <set>

#include "gameplay/level_rules.h"
#include "level_file/level_reader.h"
#include "level_file/record_fields.h"
#include "level_fixture.h"
#include "message_words.h"
#include "runner/session.h"
#include "runtime/files.h"
#include "runtime/message_text.h"
#include "shell/demo.h"
#include "shell/error_recovery.h"

namespace vorpel {
namespace {

// The message box text a call refuses its file with.
template <class F>
std::string refusal_of(F&& f) {
    try {
        f();
    } catch (const GameError& e) {
        return e.rejection();
    }
    ADD_FAILURE() << "nothing was refused";
    return "";
}

// The words that the box's cut splits, as "ACCES|S": the game's own
// messages end every full line in a blank and start none with one.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> split;
    const std::vector<std::string_view> lines = message_lines(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i], next = lines[i + 1];
        if (next.empty() || (line.back() == ' ' && next.front() != ' ')) continue;
        const std::size_t blank = line.find_last_of(' ');
        split.push_back(std::string(line.substr(blank == std::string_view::npos ? 0 : blank + 1)) + "|" +
                        std::string(next.substr(0, next.find(' '))));
    }
    return split;
}

TEST(MessageText, TheBoxCutsEvery24CharactersAndTheLayoutKeepsWordsWhole) {
    const struct {
        std::string text;
        std::vector<std::string> lines;  // as the box draws them
        std::string boxed;
    } cases[] = {
        {"", {""}, ""},
        {"HAVE A NICE DAY", {"HAVE A NICE DAY"}, "HAVE A NICE DAY"},
        {"ERROR 75:PATH/FILE ACCESS ERROR",
         {"ERROR 75:PATH/FILE ACCES", "S ERROR"},
         "ERROR 75:PATH/FILE      ACCESS ERROR"},
        {"LEVEL 1: ROW 10 NOT A NUMBER", {"LEVEL 1: ROW 10 NOT A NU", "MBER"}, "LEVEL 1: ROW 10 NOT A   NUMBER"},
        // A word that ends the line exactly: the next starts the next line.
        {"ABCDEFGHIJ KLMNOPQRSTUV WXYZ", {"ABCDEFGHIJ KLMNOPQRSTUV ", "WXYZ"}, "ABCDEFGHIJ KLMNOPQRSTUV WXYZ"},
        {"ABCDEFGHIJ KLMNOPQRSTUVW XYZ",
         {"ABCDEFGHIJ KLMNOPQRSTUVW", " XYZ"},
         "ABCDEFGHIJ" + std::string(14, ' ') + "KLMNOPQRSTUVW XYZ"},
        {std::string(24, 'X'), {std::string(24, 'X'), ""}, std::string(24, 'X')},
        // Runs of blanks count as one; a word longer than a line is cut.
        {"A   B", {"A   B"}, "A B"},
        {"NAME " + std::string(30, 'L'),
         {"NAME " + std::string(19, 'L'), std::string(11, 'L')},
         "NAME" + std::string(20, ' ') + std::string(30, 'L')},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> lines = message_lines(c.text);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text;
        EXPECT_EQ(boxed_message(c.text), c.boxed) << c.text;
    }
    EXPECT_EQ(file_message("/home/a/.local/share/vorpel/mine.txt", "LEVEL 3: NO START CELL"),
              "MINE.TXT: LEVEL 3: NO   START CELL");
    EXPECT_EQ(file_message("default.txt", "LEVEL 1: NO START CELL"), "DEFAULT.TXT: LEVEL 1:   NO START CELL")
        << "a word does not take the last column when another follows";
    EXPECT_EQ(file_message(std::string(40, 'n'), "BAD"), std::string(22, 'N') + ": BAD")
        << "a name too long for a line is cut";
}

// Every refusal of the game's own, made by the code that words it, for file
// names of every length a line takes.
TEST(MessageText, NoMessageOfTheGamesOwnIsCutInAWord) {
    const std::vector<std::string> files = {"a.txt",
                                            "default.txt",
                                            "demo.txt",
                                            "records.txt",
                                            "mine.txt",
                                            "/home/player/.local/share/vorpel/mylevels.txt",
                                            "abcdefghijklmn.txt",
                                            std::string(21, 'w') + ".txt"};

    // What the level rules refuse a level for, from records that break each.
    std::set<std::string> briefs = {"FILE ENDS EARLY", "BAD NUMBER"};
    for (const RecordNumber& n : RECORD_NUMBERS) briefs.insert(std::string(n.brief) + " NOT A NUMBER");
    for (int row = 0; row < MAP_ROWS; ++row) briefs.insert("ROW " + std::to_string(row) + " NOT A NUMBER");
    testing::TestLevel broken;
    broken.title = std::string(40, 'T');
    broken.chasers = -1;
    broken.rows = {"################################", "#______________________________#"};
    testing::TestLevel crowded;
    crowded.chasers = 30;
    crowded.rows = {"####", "#R_#"};
    for (const testing::TestLevel& t : {broken, crowded}) {
        LevelRecord l = testing::test_record(t);
        l.at(7, 29) = -32768;                                  // no cell code, and its seam copy differs
        for (int row = 0; row <= 29; ++row) l.at(3, row) = 0;  // a shaft from row 0 to row 29 through the start's row
        l.at(LEFT_COPY_COLUMN, 3) = 12345;
        for (const LevelProblem& p : playability_problems(l, 1, Arrival{true, {}, {}}))
            if (!p.brief.empty()) briefs.insert(p.brief);
    }
    for (const char* kind : {"TITLE TOO LONG", "BAD ACTOR COUNT", "TOO MANY ACTORS", "BAD CELL -32768", "BAD SEAM ROW",
                             "NO START CELL", "ROW 0 IS OPEN", "ROW 29 IS OPEN"}) {
        bool found = false;
        for (const std::string& b : briefs) found = found || b.rfind(kind, 0) == 0;
        EXPECT_TRUE(found) << "the records break no rule with the brief " << kind;
    }

    std::vector<std::string> messages;
    for (const std::string& file : files) {
        for (const char* bytes : {"", "many\r\n"}) {
            messages.push_back(refusal_of([&] {
                ValueReader in(bytes, file);
                read_level_count(in);
            }));
        }
        for (const std::string& brief : briefs)
            for (int level : {1, 12, 32767})
                messages.push_back(refusal_of([&] { refuse_level(ValueReader("", file), level, brief, "detail"); }));
        for (const char* recording : {"40,x", "40,41", "40,40"}) {
            Session session;
            session.game().demo_stream.emplace(recording, file);
            messages.push_back(refusal_of([&] { read_demo_block(session.game()); }));
        }
        FileFailure large;
        large.problem = FileProblem::too_large;
        messages.push_back(refusal_of([&] { raise_file_failure(large, file); }));
    }
    for (const std::string& m : messages) {
        EXPECT_EQ(split_words(m), std::vector<std::string>{}) << '"' << m << '"';
        EXPECT_EQ(m.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .:-/_"), std::string::npos)
            << '"' << m << "\": capitals only";
    }
    EXPECT_EQ(testing::message_words(messages.front()), "A.TXT: NO LEVELS");
}

TEST(MessageText, TheClassicMessagesStayAsTheyWere) {
    EXPECT_EQ(error_message(ErrorNumber::path_file_access_error), "ERROR 75:PATH/FILE ACCESS ERROR");
    EXPECT_EQ(split_words(error_message(ErrorNumber::path_file_access_error)), std::vector<std::string>{"ACCES|S"});
    EXPECT_EQ(error_message(ErrorNumber::disk_full), "ERROR 61:DISK FULL");
    EXPECT_EQ(error_message(ErrorNumber::too_many_files), "ERROR 67:TOO MANY FILES");
    EXPECT_EQ(error_message(ErrorNumber::out_of_memory), "SEVERAL ERROR 7:CANNOT CONTINUE");
}

}  // namespace
}  // namespace vorpel
