// Reading outside text files with bounded memory, atomic saves, the
// block-written output of the headless modes and the window fitted to a
// scenario.

#include "files/atomic_save.hpp"
#include "files/block_output.hpp"
#include "files/grid_edge.hpp"
#include "files/headless_run.hpp"
#include "files/number_field.hpp"
#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "frame/window_fit.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using files::TextLimits;

// Opened in binary so that carriage returns and NUL bytes arrive as they are on disk. A path that
// cannot be opened gives an empty string, just as an empty file does, so a test that must tell the
// two apart asks files::name_taken as well.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates and rewrites the file that is already there, so its inode, owner, mode and other
// hard-linked names stay. Tests below rely on that to put old bytes back under two names at once.
// The temporary stream closes at the end of the statement, so the bytes are in the file on return.
void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting lets the tests compare with a plain list.
    // Hidden names are listed too, which is how a leftover temporary file shows.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextLines, SplitsLinesAndReportsTheFirstBrokenRuleWithItsPlace)
{
    // Four characters to a line and three lines, small enough that each limit can be met exactly
    // and passed by one.
    const TextLimits limits{4, 3};
    struct Case {
        std::string bytes;
        std::vector<std::string> lines; // when read
        std::string error;              // otherwise
    };
    // Places are line:column, both from 1. A line that is too long is reported at its first
    // character over: "abcde" has its fifth at 1:5. The CR of a CRLF does not count, so "abcd\r\n"
    // still fits. An empty fourth line counts as a line and fails at 4:1. The NUL case gives its
    // length, 8, because a string built from the bare literal would stop at the NUL.
    const std::vector<Case> cases = {
        {"", {}, ""},
        {"a\nbb\n", {"a", "bb"}, ""},
        {"a\r\nbb\r\n", {"a", "bb"}, ""}, // CRLF line ends
        {"a\nlast", {"a", "last"}, ""},   // no final line end
        {"\n\n", {"", ""}, ""},
        {"abcd\r\n", {"abcd"}, ""},   // a full line and its CR
        {"a\r\rb\n", {"a\r\rb"}, ""}, // a lone CR is the reader's business
        {std::string("ab\ncd\0e\n", 8), {}, "f:2:3: NUL byte (not a text file)"},
        {"abcde\n", {}, "f:1:5: line longer than 4 characters"},
        {"abcde", {}, "f:1:5: line longer than 4 characters"},
        {"a\nb\nc\nd\n", {}, "f:4:1: more than 3 lines"},
        {"a\nb\nc\n\n", {}, "f:4:1: more than 3 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const auto read = files::split_text_lines(c.bytes, "f", limits);
        // An empty expected error marks a text that must be read; otherwise there must be no value
        // and the message must match to the letter.
        if (c.error.empty()) {
            ASSERT_TRUE(read.value) << read.error;
            EXPECT_EQ(read.value->lines, c.lines);
        } else {
            EXPECT_FALSE(read.value);
            EXPECT_EQ(read.error, c.error);
        }
    }
}

TEST(TextLines, ReachesAFarLineWithoutKeepingTheOnesBefore)
{
    // Line i reads "line i", so the number in a line that was read proves which line of the input
    // it came from.
    std::string bytes = "version 1\n";
    for (int i = 2; i <= 1000; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    TextLimits limits{32, 500, true, 500};
    const auto read = files::split_text_lines(bytes, "f", limits);
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->lines.size(), 500U);
    EXPECT_EQ(read.value->lines[0], "version 1");
    EXPECT_EQ(read.value->lines[1], "");
    EXPECT_EQ(read.value->lines[499], "line 500");
    // A skipped line is held to the length limit as a kept one is: one
    // character over fails, the limit and a CR after it pass.
    const std::string limit(32, 'x');
    const std::pair<std::string, std::string> skipped[] = {
        {limit + "\n", ""},
        {limit + "\r\n", ""},
        {limit + "x\n", "f:2:33: line longer than 32 characters"},
        {limit + "x", "f:2:33: line longer than 32 characters"},
        {std::string(40, 'x') + "\n", "f:2:33: line longer than 32 characters"},
    };
    for (const auto& [line, error] : skipped) {
        SCOPED_TRACE(line);
        const auto read =
            files::split_text_lines("v\n" + line + "z\n", "f", TextLimits{32, 3, true, 3});
        const auto last = files::split_text_lines("v\n" + line, "f", TextLimits{32, 3, true, 3});
        EXPECT_EQ(read.error, error);
        // An entry without a line end is completed by the "z\n" of the first read only; in the
        // second it would be an unfinished last line, so that result is not compared.
        if (line.back() != '\n')
            continue;
        EXPECT_EQ(last.error, error) << "the skipped line last";
    }
}

TEST(TextLines, NamesAFolderAMissingFileAndADevice)
{
    TempFolder folder{"files-test"};
    const TextLimits limits{16, 16};
    EXPECT_EQ(files::read_text_lines(folder.path(), limits).error,
              folder.path() + ": is a directory, not a file");
    EXPECT_EQ(files::read_text_lines(folder / "missing", limits).error,
              folder / "missing" + ": cannot open: No such file or directory");
    // An endless source of NUL bytes ends at the first one.
    EXPECT_EQ(files::read_text_lines("/dev/zero", limits).error,
              "/dev/zero:1:1: NUL byte (not a text file)");
    // One CRLF and a last line without an end: reading from a file must treat both as splitting
    // from memory does.
    put(folder / "ok", "x\r\ny");
    const auto read = files::read_text_lines(folder / "ok", limits);
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->lines, (std::vector<std::string>{"x", "y"}));
}

// Printable is '!' to '~': a space, a control byte, DEL and every byte of
// a multi-byte character go by value.
TEST(TextLines, ShowsBytesPrintableOrByValue)
{
    // Both edges of the printable range, 0x21 and 0x7e, with their neighbours 0x20 and 0x7f
    // outside it. The bytes are unsigned because 0x80 and 0xff could turn negative in a plain
    // char.
    const std::pair<unsigned char, const char*> cases[] = {
        {'x', "'x'"},        {'!', "'!'"},        {'~', "'~'"},
        {' ', "byte 0x20"},  {0x00, "byte 0x00"}, {'\t', "byte 0x09"},
        {0x7f, "byte 0x7f"}, {0x80, "byte 0x80"}, {0xff, "byte 0xff"},
    };
    for (const auto& [byte, shown] : cases)
        EXPECT_EQ(files::shown_byte(byte), shown) << int(byte);
}

TEST(NumberField, TakesOnlyPlainWholeNumbersInRange)
{
    struct Case {
        const char* text = nullptr;
        int low = 0, high = 0;
        std::optional<int> value;
    };
    // Both bounds belong to the range: 0 and 9 pass, 10 fails. A minus sign is taken for -7 but
    // not for "-0", although its value would lie in range; a plus sign, a trailing space and a hex
    // prefix are refused. INT_MAX and INT_MIN pass, while one more than INT_MAX, or 23 digits,
    // gives no value instead of a wrapped one.
    const Case cases[] = {
        {"0", 0, 9, 0},
        {"9", 0, 9, 9},
        {"10", 0, 9, std::nullopt},
        {"-1", 0, 9, std::nullopt},
        {"-0", 0, 9, std::nullopt},
        {"-7", -9, 9, -7},
        {"+1", 0, 9, std::nullopt},
        {"", 0, 9, std::nullopt},
        {"1 ", 0, 9, std::nullopt},
        {"0x1", 0, 9, std::nullopt},
        {"2147483647", INT_MIN, INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MAX, INT_MIN},
        {"2147483648", INT_MIN, INT_MAX, std::nullopt},
        {"99999999999999999999999", INT_MIN, INT_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(files::parse_int(c.text, c.low, c.high), c.value);
    }
}

TEST(OctileMap, ReadsEveryBlockedTerrainAndRefusesWhatItDoesNotKnow)
{
    // The text must keep to OCTILE_MAP_LIMITS, since the result is taken without a check. Line
    // rules have their own tests above; here only the rules of the map format are tried.
    const auto lines = [](const std::string& bytes) {
        return *files::split_text_lines(bytes, "m", files::OCTILE_MAP_LIMITS).value;
    };
    // Holds all seven terrain letters. Row 0, ".@G.", blocks x = 1; row 1, "OTW.", blocks x = 0, 1
    // and 2; row 2, "S...", blocks nothing. The empty line after the last row is allowed. Width
    // and height differ, so swapping them would show.
    const std::string good = "type octile\nheight 3\nwidth 4\nmap\n.@G.\nOTW.\nS...\n\n";
    const std::string file = testing::TempDir() + "/m";
    std::ofstream(file, std::ios::binary) << good;
    // The parser of split lines and the reader of a file are separate entry points, and both must
    // give the same map.
    for (const auto& map :
         {files::parse_octile_map(lines(good), "m"), files::read_octile_map(file)}) {
        ASSERT_TRUE(map.value) << map.error;
        EXPECT_EQ(map.value->width, 4);
        EXPECT_EQ(map.value->height, 3);
        std::vector<std::pair<int, int>> blocked;
        for (const files::MapCell& cell : map.value->blocked)
            blocked.emplace_back(cell.x, cell.y);
        // The order matters too: blocked cells are walked row by row from the top, and from left
        // to right within a row.
        EXPECT_EQ(blocked, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}, {2, 1}}));
    }

    const std::string head = "type octile\nheight 2\nwidth 2\nmap\n";
    // A fault in a line has a column, and something missing has only the line where it should have
    // stood: after two lines, a missing width is "m:3". "height " takes seven characters, so its
    // number is at column 8. In a map 2 wide, a row of three cells is faulted at column 3 and a
    // row of one at column 2, where its next cell should be.
    const std::pair<std::string, std::string> bad[] = {
        {"type hex\n", "m:1:1: not an octile map (the first line must read \"type octile\")"},
        {"type octile\nheight 0\n", "m:2:8: height must be a number from 1 to 2048"},
        {"type octile\nheight 99999999999\n", "m:2:8: height must be a number from 1 to 2048"},
        {"type octile\nwidth 2\n", "m:2:1: expected \"height N\" in the map's header"},
        {"type octile\nheight 2\n", "m:3: missing \"width N\""},
        {"type octile\nheight 2\nwidth 2\nmop\n", "m:4:1: expected \"map\" after the map's size"},
        {head + "..\n", "m:6: the map ends after 1 of 2 rows"},
        {head + "..\n...\n", "m:6:3: the row has 3 cells; the map is 2 wide"},
        {head + "..\n.\n", "m:6:2: the row has 1 cells; the map is 2 wide"},
        {head + "..\n.x\n", "m:6:2: unexpected 'x' (passable: . G S; blocked: @ O T W)"},
        {head + "..\n..\n\n..\n", "m:8:1: more rows than the map's height of 2"},
        // Faults in the order a reader of the whole text finds them.
        {"type octile\nheight 0\nwidth 2\nmop\n", "m:2:8: height must be a number from 1 to 2048"},
        {head + ".x\n", "m:6: the map ends after 1 of 2 rows"},
        {head + ".x\n..\nmore\n", "m:5:2: unexpected 'x' (passable: . G S; blocked: @ O T W)"},
    };
    // The same faults read from a file, line by line as they come.
    for (const auto& [bytes, error] : bad) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto read = files::parse_octile_map(lines(bytes), "m");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
        std::ofstream(file, std::ios::binary) << bytes;
        // The expected text starts with the one-letter name "m"; dropping that letter and putting
        // the file's path in front gives the message for the same fault read from disk.
        EXPECT_EQ(files::read_octile_map(file).error, file + error.substr(1));
    }
    // rfind from position 0 tests whether the message begins with the path and a colon. The words
    // that follow are left open.
    const std::string missing = testing::TempDir() + "/no-such.map";
    EXPECT_EQ(files::read_octile_map(missing).error.rfind(missing + ":", 0), 0U);
}

// Random maps of every terrain, with either line end and empty lines after
// the last row, read back cell by cell from bytes and from a file.
TEST(OctileMap, RandomMapsReadBackCellByCell)
{
    // A fixed seed, so that a failing round comes up again on the next run.
    std::mt19937 rng(41);
    // kind picks an index from 0 to 6, one for each of these seven letters. The first three are
    // passable and the last four blocked, the same split that is spelled out where expected is
    // filled.
    const std::string terrain = ".GS@OTW";
    std::uniform_int_distribution<int> side(1, 40), kind(0, 6), coin(0, 1);
    const std::string file = testing::TempDir() + "/random.map";
    for (int round = 0; round < 40; ++round) {
        const int width = side(rng), height = side(rng);
        // Chosen once for a map, so a map never mixes its line ends.
        const std::string end = coin(rng) != 0 ? "\r\n" : "\n";
        std::string bytes = "type octile" + end + "height " + std::to_string(height) + end +
                            "width " + std::to_string(width) + end + "map" + end;
        std::vector<bool> expected;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const char cell = terrain[static_cast<std::size_t>(kind(rng))];
                bytes += cell;
                // Cells are kept row after row, so cell (x, y) is at y * width + x: in a map 5
                // wide, cell (2, 3) is entry 17.
                expected.push_back(cell == '@' || cell == 'O' || cell == 'T' || cell == 'W');
            }
            bytes += end;
        }
        // About half of the maps get one empty line after the last row, which must not count as a
        // row too many.
        bytes += coin(rng) != 0 ? end : "";
        std::ofstream(file, std::ios::binary) << bytes;
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << width << " x " << height);
        const auto text = files::split_text_lines(bytes, "m", files::OCTILE_MAP_LIMITS);
        ASSERT_TRUE(text.value) << text.error;
        for (const auto& map :
             {files::parse_octile_map(*text.value, "m"), files::read_octile_map(file)}) {
            ASSERT_TRUE(map.value) << map.error;
            ASSERT_EQ(map.value->width, width);
            ASSERT_EQ(map.value->height, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(map.value->blocked.blocked(x, y),
                              expected[static_cast<std::size_t>(y * width + x)])
                        << "cell (" << x << ", " << y << ")";
        }
    }
}

TEST(OctileMap, WritesAMapThatReadsBackAsTheSameCells)
{
    // Three wide and two high, with one blocked cell in each row at a different x, so a writer
    // that swapped the axes or the rows would give other text.
    files::CellBitmap blocked(3, 2);
    blocked.set_blocked(1, 0, true);
    blocked.set_blocked(2, 1, true);
    const std::string text = files::octile_map_text(blocked);
    EXPECT_EQ(text, "type octile\nheight 2\nwidth 3\nmap\n.@.\n..@\n");
    // The written text goes through the same line limits as a map from outside, so the writer must
    // produce what the reader accepts.
    const auto read =
        files::parse_octile_map(*files::split_text_lines(text, "m", files::OCTILE_MAP_LIMITS).value,
                                "m");
    ASSERT_TRUE(read.value) << read.error;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(read.value->blocked.blocked(x, y), blocked.blocked(x, y)) << x << ", " << y;
    }
}

// The first line of the files these tests save, without its line end. A file counts as the
// program's own when it begins with this followed by LF or CRLF.
const char HEADER[] = "demo 1";

// Presses in turn: whether each acts, and what stderr and the window say.
TEST(GridEdge, RefusesCellsNoFileHoldsAndSaysSoOnce)
{
    struct Press {
        long long x, y;
        bool accepted;
        bool notice;
    };
    // Cells run from 0 to 2047 on both axes, the same 2048 a map may have to a side. The notice
    // follows the latest press alone: (5, 5) clears what (0, -1) brought up, and (2048, 0) brings
    // it back.
    const Press presses[] = {
        {0, 0, true, false},    {2047, 2047, true, false}, {-1, 0, false, true},
        {0, -1, false, true},   {5, 5, true, false},       {2048, 0, false, true},
        {0, 2048, false, true}, {2047, 0, true, false},
    };
    std::ostringstream err;
    files::GridEdge edge("demo", err);
    for (const Press& p : presses) {
        EXPECT_EQ(edge.accepts(p.x, p.y), p.accepted) << p.x << ", " << p.y;
        EXPECT_EQ(edge.shown_notice() != nullptr, p.notice) << p.x << ", " << p.y;
    }
    // Four of the presses are refused, yet the whole of stderr is one line: the window shows the
    // notice again each time, the terminal just once.
    EXPECT_EQ(err.str(), std::string("demo: ") + files::GRID_EDGE_NOTICE + "\n");
}

TEST(AtomicSave, ReplacesAFileOfItsOwnFormatAndNoOther)
{
    TempFolder folder{"files-test"};
    const std::string own = folder / "own.demo";
    put(own, "demo 1\nold\n");
    // nullopt means saved; otherwise the value is the message for the user.
    EXPECT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER), std::nullopt);
    EXPECT_EQ(slurp(own), "demo 1\nnew\n");
    put(own, "demo 1\r\nold\r\n"); // CRLF is still the own format
    EXPECT_EQ(files::replace_file(own, "demo 1\n", HEADER), std::nullopt);
    EXPECT_EQ(slurp(own), "demo 1\n");

    // A carriage return that no line feed follows ends no line: not the
    // program's header either.
    for (const std::string other :
         {"type octile\n", "demo 12\n", "demo 1x", "", "demo", "demo 1\r", "demo 1\rx\n"}) {
        SCOPED_TRACE(other);
        put(own, other);
        // The old contents must match the header as a whole line. "demo 12" and "demo 1x" begin
        // with it but go on, and "demo" and the empty file are too short. Without the fourth
        // argument the message supposes that the file changed since it was opened.
        EXPECT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER),
                  own + ": not saved: the file now holds something else");
        EXPECT_EQ(slurp(own), other);
    }
    // A file that never was the program's own is told by how it begins.
    const struct {
        std::string bytes;
        // What the message says in place of the header: the first line without its line end, cut
        // to 40 characters and "..." when longer, or the value of the first byte when that is not
        // printable.
        std::string begins;
    } strangers[] = {
        {"type octile\r\nheight 1\n", "begins \"type octile\""},
        {"", "is empty"},
        {"\x89PNG\r\n", "begins with byte 0x89"},
        {std::string(50, 'a'), "begins \"" + std::string(40, 'a') + "...\""},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.bytes);
        put(own, stranger.bytes);
        // With false, the file was never known to be the program's own, so the message tells what
        // it begins with instead of saying that it now holds something else.
        EXPECT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER, false),
                  own + ": not saved: the file " + stranger.begins + ", not \"demo 1\"");
        EXPECT_EQ(slurp(own), stranger.bytes);
    }
    EXPECT_EQ(files::replace_file(folder.path(), "demo 1\n", HEADER),
              folder.path() + ": not saved: not a regular file");
    // Nothing is left behind in the folder.
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"own.demo"});
}

TEST(AtomicSave, AFailedWriteLeavesTheOldFileAsItWas)
{
    TempFolder folder{"files-test"};
    const std::string own = folder / "own.demo";
    const std::string old = "demo 1\nold\n";
    put(own, old);

    // A file size limit fails the write as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again. Both contents, 1007 and 1000 bytes, run well past 64.
    small.rlim_cur = 64;
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with EFBIG, the "File too large" expected below.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both results are kept and judged only after the limit is lifted: it holds for the whole
    // process, so a failure message written to a log file could hit it too.
    const auto error = files::replace_file(own, "demo 1\n" + std::string(1000, 'x'), HEADER);
    const auto created = files::create_file(folder / "new.demo", std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(error, own + ": cannot save: File too large");
    EXPECT_EQ(created, folder / "new.demo" + ": cannot save: File too large");
    EXPECT_EQ(slurp(own), old);
    // A failed creation must not leave an empty or partly written file under the name it was asked
    // to make.
    EXPECT_FALSE(files::name_taken(folder / "new.demo"));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"own.demo"})
        << "a temporary file was left behind";

    // A folder that is gone.
    EXPECT_EQ(files::replace_file(folder / "gone/own.demo", "demo 1\n", HEADER),
              folder / "gone/own.demo" +
                  ": cannot save (no temporary file in its folder): No such file or directory");
}

TEST(AtomicSave, StreamedContentsSaveAsWholeOnesDoAndOnlyWhenMadeWhole)
{
    TempFolder folder{"files-test"};
    const std::string own = folder / "own.demo";
    // Saves contents through the callback, one character at a time. made is what the callback
    // answers at the end, so false plays a producer that gave up partway; written reports back
    // whether the save got as far as asking for contents.
    const auto streamed = [](const std::string& path, const std::string& contents, bool made,
                             bool& written) {
        return files::replace_file_streamed(
            path,
            [&](std::ostream& out) {
                // Past one block of the stream, so that some reaches the file early.
                for (const char c : contents)
                    out.put(c);
                return made;
            },
            HEADER, written);
    };
    bool written = false;
    const std::string big = "demo 1\n" + std::string(200000, 'x') + "\n";
    // The file does not exist yet, so this also shows that a streamed replace creates a missing
    // file.
    EXPECT_EQ(streamed(own, big, true, written), std::nullopt);
    EXPECT_TRUE(written);
    EXPECT_EQ(slurp(own), big);

    // Writing in place keeps the other name of a hard-linked file.
    std::filesystem::create_hard_link(own, folder / "other.demo");
    EXPECT_EQ(streamed(own, "demo 1\nnew\n", true, written), std::nullopt);
    EXPECT_EQ(slurp(folder / "other.demo"), "demo 1\nnew\n");
    // With the second name gone, the saves below again act on a file with a single name.
    std::filesystem::remove(folder / "other.demo");

    // The bytes already streamed must be thrown away when the callback answers false, and the file
    // must keep what the save before put there.
    EXPECT_EQ(streamed(own, "demo 1\nhalf", false, written),
              own + ": not saved: its contents could not be made");
    EXPECT_EQ(slurp(own), "demo 1\nnew\n");

    put(own, "type octile\n");
    // The header is checked before the callback runs, so written must come back false and no work
    // goes into contents that cannot be stored.
    EXPECT_EQ(streamed(own, "demo 1\n", true, written),
              own + ": not saved: the file holds something else");
    EXPECT_FALSE(written) << "the contents are made only for a file that takes them";
    EXPECT_EQ(slurp(own), "type octile\n");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"own.demo"});
}

TEST(AtomicSave, NewFilesTakeTheFirstFreeNameAndNeverOverwrite)
{
    TempFolder folder{"files-test"};
    const std::string stem = folder / "scenario";
    // The first save picks a free name from the stem and the extension, and the target then stays
    // with that file: the second save replaces it instead of taking another name.
    files::SaveTarget target("", stem, ".demo", HEADER);
    std::string saved_as;
    EXPECT_EQ(target.save("demo 1\none\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + ".demo");
    // From then on that file is the scenario's file.
    EXPECT_EQ(target.save("demo 1\ntwo\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + ".demo");
    EXPECT_EQ(slurp(stem + ".demo"), "demo 1\ntwo\n");

    // A new target with the same stem finds scenario.demo taken and moves on to scenario-2.demo.
    files::SaveTarget second("", stem, ".demo", HEADER);
    EXPECT_EQ(second.save("demo 1\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + "-2.demo");
    EXPECT_EQ(files::create_file(stem + ".demo", "x"), stem + ".demo: cannot save: File exists");
    EXPECT_EQ(slurp(stem + ".demo"), "demo 1\ntwo\n");

    // A save in another version of the format is what the file then begins
    // with: the next save replaces it, and a foreign file is still refused.
    EXPECT_EQ(target.save("demo 3\nthree\n", saved_as), std::nullopt);
    EXPECT_EQ(target.save("demo 3\nfour\n", saved_as), std::nullopt);
    EXPECT_EQ(slurp(stem + ".demo"), "demo 3\nfour\n");
    std::ofstream(stem + ".demo") << "foreign\n";
    EXPECT_NE(target.save("demo 3\nfive\n", saved_as), std::nullopt);

    // Only the last dot of the last path component starts an extension. A dot in a folder's name
    // does not count, nor does the leading dot of a hidden file, and "x.map.scen" loses just
    // ".scen".
    EXPECT_EQ(files::without_extension("a/b.map"), "a/b");
    EXPECT_EQ(files::without_extension("a.b/c"), "a.b/c");
    EXPECT_EQ(files::without_extension(".hidden"), ".hidden");
    EXPECT_EQ(files::without_extension("x.map.scen"), "x.map");
}

// Saves with some of their system calls seen or refused by the test; the
// real calls are put back afterwards, whatever the outcome.
class SaveCallsSeen : public ::testing::Test {
protected:
    // The table of calls outlives the test, and so does the hook, which often holds references to
    // the test's local variables. GoogleTest runs this after a failed ASSERT as well, so neither
    // reaches the next test.
    void TearDown() override
    {
        files::save_calls() = files::system_save_calls();
        on_flush() = nullptr;
    }

    // Called at each flush the save makes, with the file descriptor flushed.
    static std::function<void(int)>& on_flush()
    {
        // The functions put into the table capture nothing, so they find the running test's hook
        // through this static.
        static std::function<void(int)> hook;
        return hook;
    }
    static void see_flushes()
    {
        // The hook runs before the real fsync, so it sees the folder and the file as they are at
        // the moment the save asks for the flush.
        files::save_calls().flush = [](int fd) {
            if (on_flush())
                on_flush()(fd);
            return ::fsync(fd);
        };
    }

    // What a file system without unnamed files, without links or without
    // a rename that refuses to replace answers.
    static void without_unnamed_files()
    {
        // Sets errno and returns -1 as the system call would, because the save chooses its next
        // way of making the file from that answer.
        files::save_calls().open_unnamed = [](const char*, mode_t) {
            errno = EOPNOTSUPP;
            return -1;
        };
    }
    static void without_links()
    {
        files::save_calls().name_unnamed = [](int, const char*) {
            errno = EPERM;
            return -1;
        };
    }
    static void without_noreplace_rename()
    {
        files::save_calls().rename_noreplace = [](const char*, const char*) {
            errno = EINVAL;
            return -1;
        };
    }

    // GoogleTest builds a new fixture object for each test, so each starts with an empty folder of
    // its own.
    TempFolder folder_{"files-test"};
};

// The bytes an open file holds now.
std::string held_by(int fd)
{
    // Opening the entry under /proc works for a file that has no name yet, and the new descriptor
    // has its own offset, so the position of fd does not move.
    return slurp("/proc/self/fd/" + std::to_string(fd));
}

TEST_F(SaveCallsSeen, ThroughALinkTheFileItNamesIsSavedAndTheLinkStays)
{
    std::filesystem::create_directories(folder_ / "real");
    std::filesystem::create_directories(folder_ / "work");
    put(folder_ / "real/a.demo", "demo 1\nold\n");
    // A relative link, and an absolute link to that link.
    std::filesystem::create_symlink("../real/a.demo", folder_ / "work/a.demo");
    // b.demo leads to work/a.demo, which leads to real/a.demo, so the save has to follow a chain.
    // The inner link is relative to work, not to the current folder.
    std::filesystem::create_symlink(folder_ / "work/a.demo", folder_ / "b.demo");
    // A link to a file still to be made.
    std::filesystem::create_symlink("real/new.demo", folder_ / "new.demo");

    EXPECT_EQ(files::replace_file(folder_ / "b.demo", "demo 1\nnew\n", HEADER), std::nullopt);
    EXPECT_EQ(files::replace_file(folder_ / "new.demo", "demo 1\nmade\n", HEADER), std::nullopt);

    EXPECT_EQ(slurp(folder_ / "real/a.demo"), "demo 1\nnew\n");
    EXPECT_EQ(slurp(folder_ / "real/new.demo"), "demo 1\nmade\n");
    // Renaming a new file over the link itself would turn it into a regular file and leave the
    // real one with its old contents.
    for (const char* link : {"work/a.demo", "b.demo", "new.demo"})
        EXPECT_TRUE(std::filesystem::is_symlink(folder_ / link)) << link;
    EXPECT_EQ(names_in(folder_ / "real"), (std::vector<std::string>{"a.demo", "new.demo"}));
}

TEST_F(SaveCallsSeen, ModeOwnerAndGroupStay)
{
    const std::string own = folder_ / "own.demo";
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : {0600, 0640, 0444, 0755, 02770}) {
        SCOPED_TRACE(mode);
        put(own, "demo 1\nold\n");
        ASSERT_EQ(::chmod(own.c_str(), mode), 0);
        // Only root can give a file to another owner; anyone keeps their own.
        const uid_t owner = root ? 4321 : ::geteuid();
        const gid_t group = root ? 8765 : ::getegid();
        ASSERT_EQ(::chown(own.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(own.c_str(), mode), 0); // chown clears the set-id bits

        // A save that puts a new file in the old one's place would give it the saver's ids and a
        // fresh mode, so these have to be carried over. The set-group-id bit in 02770 is the
        // delicate one, since a change of owner or group can clear it.
        ASSERT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat(own.c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits together with the set-id and
        // sticky bits.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(info.st_uid, owner);
        EXPECT_EQ(info.st_gid, group);
        EXPECT_EQ(slurp(own), "demo 1\nnew\n");
    }
}

TEST_F(SaveCallsSeen, EveryNameOfAHardLinkedFileSeesTheNewContents)
{
    const std::string own = folder_ / "own.demo";
    put(own, "demo 1\nold and rather longer\n");
    std::filesystem::create_hard_link(own, folder_ / "other.demo");
    struct stat before {};
    ASSERT_EQ(::stat(own.c_str(), &before), 0);

    // The file starts with 29 bytes. The 13 of the first save must cut off the old tail, and the
    // 5007 of the second must make the file grow.
    for (const std::string& contents :
         std::vector<std::string>{"demo 1\nshort\n", "demo 1\n" + std::string(5000, '.')}) {
        ASSERT_EQ(files::replace_file(own, contents, HEADER), std::nullopt);
        EXPECT_EQ(slurp(own), contents);
        EXPECT_EQ(slurp(folder_ / "other.demo"), contents);
    }
    struct stat after {};
    ASSERT_EQ(::stat(own.c_str(), &after), 0);
    // The same inode shows that the file was rewritten in place. A new file renamed over own.demo
    // would have left other.demo with the old contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2U);
    EXPECT_EQ(names_in(folder_.path()), (std::vector<std::string>{"other.demo", "own.demo"}));
}

// Each way a new file can take its name, on file systems that offer less
// and less: it never replaces a file that took the name during the save.
TEST_F(SaveCallsSeen, ANewFileNeverReplacesOneThatAppearedDuringTheSave)
{
    struct Case {
        const char* file_system;
        std::vector<void (*)()> lacks;
    };
    const std::vector<Case> cases = {
        {"with unnamed files", {}},
        {"without unnamed files", {without_unnamed_files}},
        {"refusing links", {without_links}},
        {"refusing links, without a no-replace rename", {without_links, without_noreplace_rename}},
    };
    see_flushes();
    // The mask is fixed so that the mode expected below does not depend on who runs the tests:
    // 0666 without the bits of 022 is 0644.
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file_system);
        // Back to the real calls first, or what one case takes away would still be missing in the
        // next. That also removes the flush hook's call, so it is installed again.
        files::save_calls() = files::system_save_calls();
        see_flushes();
        for (void (*lack)() : c.lacks)
            lack();

        const std::string fresh = folder_ / "fresh.demo";
        on_flush() = nullptr;
        ASSERT_EQ(files::create_file(fresh, "demo 1\n"), std::nullopt);
        EXPECT_EQ(slurp(fresh), "demo 1\n");
        struct stat info {};
        ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644U) << "the mode a new file gets";

        const std::string raced = folder_ / "raced.demo";
        // Plays the other program: the flush comes after the contents are written and before they
        // get their name, which is when the name can be lost. The check makes it write once, even
        // if the save flushes again.
        on_flush() = [&raced](int) {
            if (!files::name_taken(raced))
                put(raced, "another program's\n");
        };
        EXPECT_EQ(files::create_file(raced, "demo 1\n"), raced + ": cannot save: File exists");
        EXPECT_EQ(slurp(raced), "another program's\n");
        EXPECT_EQ(names_in(folder_.path()), (std::vector<std::string>{"fresh.demo", "raced.demo"}));
        // The names must be free again for the next case, which creates both of them anew.
        std::filesystem::remove(fresh);
        std::filesystem::remove(raced);
    }
    ::umask(mask);
}

TEST_F(SaveCallsSeen, TheDataIsFlushedBeforeTheFileTakesItsName)
{
    const std::string own = folder_ / "own.demo";
    const std::string fresh = folder_ / "fresh.demo";
    const std::string linked = folder_ / "linked.demo";
    const std::string contents = "demo 1\nnew\n";
    put(own, "demo 1\nold\n");
    put(linked, "demo 1\nold\n");
    std::filesystem::create_hard_link(linked, folder_ / "linked-too.demo");

    struct Case {
        std::string path;
        std::string before; // what the name holds until the save is done
        std::function<std::optional<std::string>()> save;
    };
    const std::vector<Case> cases = {
        {own, "demo 1\nold\n", [&] { return files::replace_file(own, contents, HEADER); }},
        {fresh, "", [&] { return files::create_file(fresh, contents); }},
    };
    see_flushes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        bool flushed_first = false;
        // Looks for one flush where the descriptor already holds all the new bytes while the path
        // still holds the old ones, or nothing. A save may flush more than once, so the answer is
        // kept as soon as it has been true.
        on_flush() = [&](int fd) {
            const std::string now = files::name_taken(c.path) ? slurp(c.path) : "";
            flushed_first = flushed_first || (held_by(fd) == contents && now == c.before);
        };
        ASSERT_EQ(c.save(), std::nullopt);
        EXPECT_TRUE(flushed_first) << "the new contents were not flushed before being put in place";
        EXPECT_EQ(slurp(c.path), contents);
    }

    // A file rewritten in place is flushed once it holds the new contents.
    bool flushed = false;
    // The name and the descriptor lead to the same file here, so no old contents can be seen
    // beside the new; it is enough that some flush came when the file was complete.
    on_flush() = [&](int fd) { flushed = flushed || held_by(fd) == contents; };
    ASSERT_EQ(files::replace_file(linked, contents, HEADER), std::nullopt);
    EXPECT_TRUE(flushed);
}

TEST_F(SaveCallsSeen, NoTemporaryFileOutlivesASave)
{
    const std::string own = folder_ / "own.demo";
    put(own, "demo 1\nold\n");
    // Where the file system allows it the temporary file has no name while
    // it is written, so a program ended mid-save leaves nothing.
    see_flushes();
    std::vector<std::string> seen;
    // The first flush comes while the temporary file exists, so a named one would be in this list.
    on_flush() = [&](int) {
        if (seen.empty())
            seen = names_in(folder_.path());
    };
    ASSERT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER), std::nullopt);
    EXPECT_EQ(seen, std::vector<std::string>{"own.demo"});

    // Elsewhere a save clears what an ended save left: only files of its
    // own naming, long untouched and locked by no one.
    const auto old = std::chrono::system_clock::now() - std::chrono::seconds(10 * 60);
    // Sets both times ten minutes back, from nanosecond ticks to whole seconds. Without
    // AT_SYMLINK_NOFOLLOW the link's turn would age own.demo instead of the link.
    const auto age = [&](const std::string& name) {
        ::timespec times[2] = {{old.time_since_epoch().count() / 1000000000, 0},
                               {old.time_since_epoch().count() / 1000000000, 0}};
        ::utimensat(AT_FDCWD, (folder_ / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    // Only .saving-Ab12Cd may be cleared: the prefix, six characters, old and unlocked. Each of
    // the others misses by one thing: fresh1 is new, locked is held, toolong has seven characters,
    // one lacks the leading dot, and alink1 is a symbolic link.
    for (const char* name :
         {".saving-Ab12Cd", ".saving-fresh1", ".saving-locked", ".saving-toolong", "saving-Ab12Cd"})
        put(folder_ / name, "demo 1\n");
    std::filesystem::create_symlink("own.demo", folder_ / ".saving-alink1");
    for (const char* name :
         {".saving-Ab12Cd", ".saving-locked", ".saving-toolong", "saving-Ab12Cd", ".saving-alink1"})
        age(name);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int locked = ::open((folder_ / ".saving-locked").c_str(), O_RDONLY | O_CLOEXEC);
    // flock locks belong to the open file description, so this one also conflicts with a lock
    // tried by the save, although both come from the same process.
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    on_flush() = nullptr;
    // Makes the save fall back to a temporary file with a name, the case in which it clears old
    // ones from the folder.
    without_unnamed_files();
    ASSERT_EQ(files::replace_file(own, "demo 1\nnewer\n", HEADER), std::nullopt);
    ::close(locked);
    EXPECT_EQ(names_in(folder_.path()),
              (std::vector<std::string>{".saving-alink1", ".saving-fresh1", ".saving-locked",
                                        ".saving-toolong", "own.demo", "saving-Ab12Cd"}));
    EXPECT_EQ(slurp(own), "demo 1\nnewer\n");
}

// Each call of a save in place counted, and the chosen one refused as a
// full disk would; the writes go a few bytes at a time, so that a failure
// can come after part of the new bytes replaced the old.
struct StepFailure {
    // How many of the replaced calls were made since the test last set it to 0. Static because the
    // functions in the table capture nothing.
    static int& calls()
    {
        static int count = 0;
        return count;
    }
    // The call to refuse, counted from 1. At 0 none is refused, since the count is already 1 when
    // it is first compared.
    static int& fail_at()
    {
        static int step = 0;
        return step;
    }
    // Refuses exactly one call. Those after it go through, so the save is able to write the old
    // bytes back.
    static bool fails()
    {
        if (++calls() != fail_at())
            return false;
        errno = ENOSPC;
        return true;
    }
    static void install()
    {
        // At most five bytes go out in one call, so the save must carry on after a short write,
        // and each piece is a step that can fail.
        files::save_calls().write_at = [](int fd, const void* bytes, size_t size, off_t at) {
            return fails() ? ssize_t{-1} : ::pwrite(fd, bytes, std::min<size_t>(size, 5), at);
        };
        files::save_calls().resize = [](int fd, off_t size) {
            return fails() ? -1 : ::ftruncate(fd, size);
        };
        files::save_calls().flush = [](int fd) { return fails() ? -1 : ::fsync(fd); };
        // posix_fallocate returns an error number instead of -1, so its answer is brought to the 0
        // or -1 of the other calls.
        files::save_calls().reserve = [](int fd, off_t size) {
            return fails() ? -1 : (::posix_fallocate(fd, 0, size) == 0 ? 0 : -1);
        };
    }
};

TEST_F(SaveCallsSeen, AFailureAtAnyStepOfASaveInPlaceLeavesTheOldBytes)
{
    const std::string own = folder_ / "own.demo";
    const std::string old = "demo 1\nold and rather longer\n";
    put(own, old);
    // The second name is what makes the save rewrite the file in place instead of replacing it.
    std::filesystem::create_hard_link(own, folder_ / "other.demo");
    StepFailure::install();
    for (const std::string& contents :
         std::vector<std::string>{"demo 1\nshort\n", "demo 1\n" + std::string(60, '.') + "\n"}) {
        StepFailure::calls() = 0;
        // The first run refuses nothing and only counts the calls, so the loop below covers each
        // step however many the save needs.
        StepFailure::fail_at() = 0;
        ASSERT_EQ(files::replace_file(own, contents, HEADER), std::nullopt);
        const int steps = StepFailure::calls();
        put(own, old); // in place: the other name follows
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + " of " + std::to_string(steps));
            StepFailure::calls() = 0;
            StepFailure::fail_at() = step;
            // The file is not reset between steps: each failed save must itself restore the old
            // bytes, or the next one would start from damaged contents.
            EXPECT_EQ(files::replace_file(own, contents, HEADER),
                      own + ": cannot save: No space left on device");
            EXPECT_EQ(slurp(folder_ / "other.demo"), old);
        }
    }
    EXPECT_EQ(names_in(folder_.path()), (std::vector<std::string>{"other.demo", "own.demo"}));
}

// The room for longer contents is taken before a byte of them is written:
// a full disk then leaves the file as it was without writing it back.
TEST_F(SaveCallsSeen, ASaveInPlaceTakesItsRoomBeforeItWritesOverTheOldBytes)
{
    const std::string own = folder_ / "own.demo";
    const std::string old = "demo 1\nold\n";
    put(own, old);
    std::filesystem::create_hard_link(own, folder_ / "other.demo");
    // Static because the function that fills it captures nothing, and cleared because it would
    // otherwise keep its entries if the test is repeated in one run.
    static std::vector<std::string> written;
    written.clear();
    files::save_calls().write_at = [](int fd, const void* bytes, size_t size, off_t at) {
        written.emplace_back(static_cast<const char*>(bytes), size);
        return ::pwrite(fd, bytes, size, at);
    };
    files::save_calls().reserve = [](int, off_t) {
        errno = ENOSPC;
        return -1;
    };
    // The letter n appears in the new contents and nowhere in the old, so finding it in a recorded
    // write shows that new bytes went out.
    const std::string contents = "demo 1\n" + std::string(200, 'n') + "\n";
    EXPECT_EQ(files::replace_file(own, contents, HEADER),
              own + ": cannot save: No space left on device");
    EXPECT_EQ(slurp(folder_ / "other.demo"), old);
    for (const std::string& bytes : written)
        EXPECT_EQ(bytes.find('n'), std::string::npos) << "new bytes written before the room";
}

// Who may save which file, tried as an unprivileged user in a folder they
// may write: only a file they may write is saved, and it keeps its owner,
// group and mode, in place where replacing it could not keep them.
TEST(SavePermissions, OnlyAFileTheUserMayWriteIsSavedAndItKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to try each case as another user";
    const uid_t user = 65534;
    const gid_t group = 65534;
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* answer; // null: saved
    };
    // The mode bits that apply to the user decide. In the second case the user's group may only
    // read (0644), so the save is refused; with 0664 the group may write and it goes through. The
    // files owned by others must keep an owner the user could not give to a new file.
    const Case cases[] = {
        {"another owner's read-only file", 0, 0, 0444, "cannot save: read-only"},
        {"another owner's file closed to others", 0, group, 0644, "cannot save: read-only"},
        {"the user's own read-only file", user, group, 0444, "cannot save: read-only"},
        {"another owner's file open to all", 0, 0, 0666, nullptr},
        {"another owner's file open to the user's group", 0, group, 0664, nullptr},
        {"the user's file in another group", user, 0, 0640, nullptr},
        {"the user's own file", user, group, 0600, nullptr},
    };
    TempFolder folder{"files-test"};
    // Anyone may create and rename in the folder, so a refusal can come only from the permissions
    // of the file itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string own = folder / "own.demo";
    const std::string old = "demo 1\nold\n";
    const std::string contents = "demo 1\nnew\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(own, old);
        ASSERT_EQ(::chown(own.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(own.c_str(), c.mode), 0);
        // Carries the child's answer back, since expectations checked in the child would be lost
        // to the parent's test result.
        int answer[2];
        ASSERT_EQ(::pipe(answer), 0);
        // Root rights given up with setuid cannot be taken back, so each case drops them in a
        // child of its own. The child leaves through _exit, which runs no destructors, so the
        // folder is not removed under the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(answer[0]);
            // The groups go first, while the process is still root; after setuid it could no
            // longer change them. Clearing the extra groups matters because one of root's could
            // open a file that should be closed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
                ::_exit(2);
            const auto error = files::replace_file(own, contents, HEADER);
            const std::string said = error ? *error : "";
            const bool told =
                ::write(answer[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
            ::_exit(told ? 0 : 3);
        }
        ::close(answer[1]);
        std::string said;
        char buffer[256];
        // Read until the end, which comes only because the parent closed its own writing end
        // above. Reading before waitpid also means that a child with a long message cannot block
        // on a full pipe.
        for (ssize_t got = 0; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(got));
        ::close(answer[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Status 2 means that the child could not change user and 3 that its answer was not
        // written whole; neither says anything about the save itself.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(said, c.answer != nullptr ? own + ": " + c.answer : "");
        EXPECT_EQ(slurp(own), c.answer != nullptr ? old : contents);
        struct stat info {};
        ASSERT_EQ(::stat(own.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"own.demo"});
    }
}

TEST(BlockOutput, WritesEveryByteOnceAndReportsAFailedWrite)
{
    TempFolder folder{"files-test"};
    const std::string path = folder / "out";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        // The inner block ends the output object before its descriptor is closed.
        files::BlockOutput out(fd);
        for (int i = 0; i < 20000; ++i) {
            // std::endl asks for a flush after each line, and the 20000 requests must neither lose
            // nor repeat a byte.
            out.stream() << "line " << i << std::endl;
            expected += "line " + std::to_string(i) + "\n";
        }
        out.stream() << std::string(100000, 'y');
        expected += std::string(100000, 'y');
        EXPECT_EQ(out.finish(), "");
    }
    ::close(fd);
    EXPECT_EQ(slurp(path), expected);

    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    files::BlockOutput out(full);
    // /dev/full fails each write with ENOSPC. Nothing is checked while streaming; finish is where
    // the failure must come out.
    out.stream() << "anything" << std::endl;
    EXPECT_EQ(out.finish(), "cannot write the output: No space left on device");
    ::close(full);
}

// A run that cannot get its memory partway leaves only whole lines behind,
// even when the line it was in had reached past the first block.
TEST(BlockOutput, ARunOutOfMemoryEndsAfterItsLastWholeLine)
{
    TempFolder folder{"files-test"};
    const std::string path = folder / "out";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Two whole lines of 60006 bytes together. The 10000 bytes added later have no line end, so
    // none of them may reach the file.
    const std::string lines = std::string(59999, 'x') + "\n" + "short\n";
    std::ostringstream err;
    // run_headless must have written the whole lines by the time the exception leaves it;
    // within_memory then turns the exception into the message and status 1.
    const int status = files::within_memory(
        "demo", "the work",
        [&] {
            return files::run_headless(
                "demo", fd,
                [&lines](std::ostream& out) -> bool {
                    out << lines << std::string(10000, 'y');
                    // Stands for an allocation that fails partway. The lambda never returns, so
                    // its bool result has to be declared.
                    throw std::bad_alloc();
                },
                err);
        },
        err);
    ::close(fd);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "demo: out of memory for the work\n");
    EXPECT_EQ(slurp(path), lines);
}

TEST(WindowFit, GrowsToTheScenarioUpToTheScreenAndNeverShrinks)
{
    struct Case {
        long long width, height;
        unsigned fit_width, fit_height;
        bool fits;
    };
    // The window is 400 x 300 and the screen 1920 x 1080, and each side is fitted on its own: 1921
    // x 200 becomes 1920 wide, cut by the screen, and 300 high, kept from the window. One pixel
    // too many on one side is enough for fits to be false, while exactly the screen's size still
    // fits.
    const Case cases[] = {
        {0, 0, 400, 300, true},        {140, 70, 400, 300, true},
        {700, 350, 700, 350, true},    {1920, 1080, 1920, 1080, true},
        {1921, 200, 1920, 300, false}, {35840, 35840, 1920, 1080, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const grid::WindowFit fit = grid::fit_window(c.width, c.height, 400, 300, 1920, 1080);
        EXPECT_EQ(fit.width, c.fit_width);
        EXPECT_EQ(fit.height, c.fit_height);
        EXPECT_EQ(fit.fits, c.fits);
    }
}

} // namespace
