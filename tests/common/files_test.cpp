// Reading outside text files with bounded memory, atomic saves, the
// block-written output of the headless modes and the window fitted to a
// scenario.

#include "files/atomic_save.hpp"
#include "files/block_output.hpp"
#include "files/number_field.hpp"
#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "frame/window_fit.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using files::TextLimits;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder for one test, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string name = ::testing::TempDir() + "files-test-XXXXXX";
        path_ = ::mkdtemp(name.data());
    }
    ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(TextLines, SplitsLinesAndReportsTheFirstBrokenRuleWithItsPlace)
{
    const TextLimits limits{4, 3};
    struct Case {
        std::string bytes;
        std::vector<std::string> lines; // when read
        std::string error;              // otherwise
    };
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
    // A skipped line still counts against the length limit.
    const auto long_skipped = files::split_text_lines("v\n" + std::string(40, 'x') + "\nz\n", "f",
                                                      TextLimits{32, 3, true, 3});
    EXPECT_EQ(long_skipped.error, "f:2:33: line longer than 32 characters");
}

TEST(TextLines, NamesAFolderAMissingFileAndADevice)
{
    TempFolder folder;
    const TextLimits limits{16, 16};
    EXPECT_EQ(files::read_text_lines(folder.path(), limits).error,
              folder.path() + ": is a directory, not a file");
    EXPECT_EQ(files::read_text_lines(folder / "missing", limits).error,
              folder / "missing" + ": cannot open: No such file or directory");
    // An endless source of NUL bytes ends at the first one.
    EXPECT_EQ(files::read_text_lines("/dev/zero", limits).error,
              "/dev/zero:1:1: NUL byte (not a text file)");
    put(folder / "ok", "x\r\ny");
    const auto read = files::read_text_lines(folder / "ok", limits);
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(read.value->lines, (std::vector<std::string>{"x", "y"}));
}

TEST(TextLines, ShowsBytesPrintableOrByValue)
{
    EXPECT_EQ(files::shown_byte('x'), "'x'");
    EXPECT_EQ(files::shown_byte(' '), "byte 0x20");
    EXPECT_EQ(files::shown_byte(0xff), "byte 0xff");
}

TEST(NumberField, TakesOnlyPlainWholeNumbersInRange)
{
    struct Case {
        const char* text = nullptr;
        int low = 0, high = 0;
        std::optional<int> value;
    };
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
    const auto lines = [](const std::string& bytes) {
        return *files::split_text_lines(bytes, "m", files::OCTILE_MAP_LIMITS).value;
    };
    const auto map =
        files::parse_octile_map(lines("type octile\nheight 3\nwidth 4\nmap\n.@G.\nOTW.\nS...\n\n"),
                                "m");
    ASSERT_TRUE(map.value) << map.error;
    EXPECT_EQ(map.value->width, 4);
    EXPECT_EQ(map.value->height, 3);
    std::vector<std::pair<int, int>> blocked;
    for (const files::MapCell& cell : map.value->blocked)
        blocked.emplace_back(cell.x, cell.y);
    EXPECT_EQ(blocked, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}, {2, 1}}));

    const std::string head = "type octile\nheight 2\nwidth 2\nmap\n";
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
    };
    for (const auto& [bytes, error] : bad) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto read = files::parse_octile_map(lines(bytes), "m");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
    }
    const std::string missing = testing::TempDir() + "/no-such.map";
    EXPECT_EQ(files::read_octile_map(missing).error.rfind(missing + ":", 0), 0U);
}

const char HEADER[] = "demo 1";

TEST(AtomicSave, ReplacesAFileOfItsOwnFormatAndNoOther)
{
    TempFolder folder;
    const std::string own = folder / "own.demo";
    put(own, "demo 1\nold\n");
    EXPECT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER), std::nullopt);
    EXPECT_EQ(slurp(own), "demo 1\nnew\n");
    put(own, "demo 1\r\nold\r\n"); // CRLF is still the own format
    EXPECT_EQ(files::replace_file(own, "demo 1\n", HEADER), std::nullopt);
    EXPECT_EQ(slurp(own), "demo 1\n");

    for (const std::string other : {"type octile\n", "demo 12\n", "demo 1x", "", "demo"}) {
        SCOPED_TRACE(other);
        put(own, other);
        EXPECT_EQ(files::replace_file(own, "demo 1\nnew\n", HEADER),
                  own + ": not saved: the file now holds something else");
        EXPECT_EQ(slurp(own), other);
    }
    EXPECT_EQ(files::replace_file(folder.path(), "demo 1\n", HEADER),
              folder.path() + ": not saved: not a regular file");
    // Nothing is left behind in the folder.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder.path() + "' | wc -l) = 1").c_str()), 0);
}

TEST(AtomicSave, AFailedWriteLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    const std::string own = folder / "own.demo";
    const std::string old = "demo 1\nold\n";
    put(own, old);

    // A file size limit fails the write as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = files::replace_file(own, "demo 1\n" + std::string(1000, 'x'), HEADER);
    const auto created = files::create_file(folder / "new.demo", std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(error, own + ": cannot save: File too large");
    EXPECT_EQ(created, folder / "new.demo" + ": cannot save: File too large");
    EXPECT_EQ(slurp(own), old);
    EXPECT_FALSE(files::name_taken(folder / "new.demo"));
    EXPECT_EQ(std::system(("test $(ls -A '" + folder.path() + "' | wc -l) = 1").c_str()), 0)
        << "a temporary file was left behind";

    // A folder that is gone.
    EXPECT_EQ(files::replace_file(folder / "gone/own.demo", "demo 1\n", HEADER),
              folder / "gone/own.demo" +
                  ": cannot save (no temporary file in its folder): No such file or directory");
}

TEST(AtomicSave, NewFilesTakeTheFirstFreeNameAndNeverOverwrite)
{
    TempFolder folder;
    const std::string stem = folder / "scenario";
    files::SaveTarget target("", stem, ".demo", HEADER);
    std::string saved_as;
    EXPECT_EQ(target.save("demo 1\none\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + ".demo");
    // From then on that file is the scenario's file.
    EXPECT_EQ(target.save("demo 1\ntwo\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + ".demo");
    EXPECT_EQ(slurp(stem + ".demo"), "demo 1\ntwo\n");

    files::SaveTarget second("", stem, ".demo", HEADER);
    EXPECT_EQ(second.save("demo 1\n", saved_as), std::nullopt);
    EXPECT_EQ(saved_as, stem + "-2.demo");
    EXPECT_EQ(files::create_file(stem + ".demo", "x"), stem + ".demo: cannot save: File exists");
    EXPECT_EQ(slurp(stem + ".demo"), "demo 1\ntwo\n");

    EXPECT_EQ(files::without_extension("a/b.map"), "a/b");
    EXPECT_EQ(files::without_extension("a.b/c"), "a.b/c");
    EXPECT_EQ(files::without_extension(".hidden"), ".hidden");
    EXPECT_EQ(files::without_extension("x.map.scen"), "x.map");
}

TEST(BlockOutput, WritesEveryByteOnceAndReportsAFailedWrite)
{
    TempFolder folder;
    const std::string path = folder / "out";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        files::BlockOutput out(fd);
        for (int i = 0; i < 20000; ++i) {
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
    out.stream() << "anything" << std::endl;
    EXPECT_EQ(out.finish(), "cannot write the output: No space left on device");
    ::close(full);
}

TEST(WindowFit, GrowsToTheScenarioUpToTheScreenAndNeverShrinks)
{
    struct Case {
        long long width, height;
        unsigned fit_width, fit_height;
        bool fits;
    };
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
