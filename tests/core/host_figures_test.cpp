// The free-resource figures worked out from Linux's texts.
#include "platform/host/free_resources.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using win16::host::ComputeFreeFigures;
using win16::host::FreeFigures;
using win16::host::MemoryTexts;

// Takes the amounts as text so a row can pass what is no number, such as "lots", "5x0" or "-5".
// MemFree and Buffers are fixed lines that the figures must pass over: MemFree's 1234 is more than
// the total of 1000 many rows use, yet no expected figure reflects it.
std::string Meminfo(const std::string& total, const std::string& available, const std::string& swapTotal,
                    const std::string& swapFree)
{
    return "MemTotal:       " + total + " kB\n"
           "MemFree:         1234 kB\n"
           "MemAvailable:   " + available + " kB\n"
           "Buffers:          100 kB\n"
           "SwapTotal:      " + swapTotal + " kB\n"
           "SwapFree:       " + swapFree + " kB\n";
}

// One row of texts and the figures they must give. Each have-flag tells a missing text from one
// that is there but useless: with the flag off the string is ignored and a null pointer is passed,
// as in NoMeminfo, while EmptyMeminfo passes a real string with nothing in it.
struct FiguresCase {
    const char* name;
    bool haveMeminfo;
    std::string meminfo;
    bool haveLimit;
    std::string limit;
    bool haveCurrent;
    std::string current;
    // Expected percentages, in the order system, gdi, user. User follows memory, gdi follows swap,
    // and in each row system is the lower of the two: 20, 20, 90 in SwapLowerThanMemory.
    UINT system, gdi, user;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

// Carries only the parameter. The rows run as the suite Texts/HostFigures, so the plain TEST cases
// named HostFigures further down form a suite of their own, and a filter on HostFigures.* selects
// just those.
class HostFigures : public ::testing::TestWithParam<FiguresCase> {};

// Fractions are cut, not rounded: 579 of 1000 gives 57 and 1999 of 2000 gives 99. A cgroup limit
// below the total takes the total's place: in CgroupLimitLowerButMemoryShorter the limit is
// 1024000 kB with nothing used, but only 102400 kB are available, so the figure is 10. Usage above
// the limit gives 0, and an amount that is missing or unreadable gives 100 for its figure.
TEST_P(HostFigures, ComeOutAsWholeClampedPercentages)
{
    const FiguresCase& c = GetParam();
    // The order is meminfo, limit, current. The struct holds pointers into the row, which
    // GoogleTest keeps alive for the whole test.
    MemoryTexts texts = {c.haveMeminfo ? &c.meminfo : nullptr, c.haveLimit ? &c.limit : nullptr,
                         c.haveCurrent ? &c.current : nullptr};
    FreeFigures figures = ComputeFreeFigures(texts);
    // EXPECT rather than ASSERT, so a failing row reports all of its wrong figures at once.
    EXPECT_EQ(c.user, figures.user);
    EXPECT_EQ(c.gdi, figures.gdi);
    EXPECT_EQ(c.system, figures.system);
}

// Amounts of the cgroup files are bytes; 1024000 kB = 1048576000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostFigures,
    ::testing::Values(
        FiguresCase{"Truncated", true, Meminfo("1000", "579", "2000", "1999"), false, "", false, "", 57, 99, 57},
        FiguresCase{"SwapLowerThanMemory", true, Meminfo("1000", "900", "2000", "400"), false, "", false, "", 20, 20, 90},
        FiguresCase{"NoSwap", true, Meminfo("1000", "420", "0", "0"), false, "", false, "", 42, 100, 42},
        FiguresCase{"CgroupLimitLower", true, Meminfo("16000000", "12000000", "0", "0"), true, "1048576000\n", true,
                    "262144000\n", 75, 100, 75},
        FiguresCase{"CgroupLimitLowerButMemoryShorter", true, Meminfo("4000000", "102400", "0", "0"), true,
                    "1048576000\n", true, "0\n", 10, 100, 10},
        FiguresCase{"CgroupOverItsLimit", true, Meminfo("4000000", "2000000", "0", "0"), true, "1048576000\n", true,
                    "2000000000\n", 0, 100, 0},
        FiguresCase{"CgroupLimitAboveTotal", true, Meminfo("1000", "330", "0", "0"), true, "999999999999\n", true,
                    "5\n", 33, 100, 33},
        FiguresCase{"CgroupNoLimit", true, Meminfo("1000", "330", "0", "0"), true, "max\n", true, "5\n", 33, 100, 33},
        FiguresCase{"CgroupCurrentUnreadable", true, Meminfo("4000000", "512000", "0", "0"), true, "1048576000\n",
                    false, "", 50, 100, 50},
        FiguresCase{"NoMeminfo", false, "", true, "1048576000\n", true, "0\n", 100, 100, 100},
        FiguresCase{"EmptyMeminfo", true, "", false, "", false, "", 100, 100, 100},
        FiguresCase{"ZeroTotal", true, Meminfo("0", "0", "100", "50"), false, "", false, "", 50, 50, 100},
        FiguresCase{"GarbageTotal", true, Meminfo("lots", "500", "100", "7"), false, "", false, "", 7, 7, 100},
        FiguresCase{"GarbageAvailable", true, Meminfo("1000", "5x0", "100", "7"), false, "", false, "", 7, 7, 100},
        FiguresCase{"NegativeAvailable", true, Meminfo("1000", "-5", "100", "7"), false, "", false, "", 7, 7, 100},
        FiguresCase{"GarbageSwapFree", true, Meminfo("1000", "250", "100", "?"), false, "", false, "", 25, 100, 25},
        FiguresCase{"OverflowingNumber", true, Meminfo("99999999999999999999999", "1", "0", "0"), false, "", false,
                    "", 100, 100, 100},
        FiguresCase{"AvailableAboveTotal", true, Meminfo("1000", "5000", "100", "900"), false, "", false, "", 100,
                    100, 100},
        FiguresCase{"NoFinalNewline", true, "MemTotal: 200 kB\nMemAvailable: 150 kB", false, "", false, "", 75, 100,
                    75},
        FiguresCase{"FieldsOnlyAtLineStart", true, "XMemTotal: 1 kB\nMemTotal: 200 kB\nMemAvailable: 50 kB\n", false,
                    "", false, "", 25, 100, 25}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) { return std::string(info.param.name); });

// The /proc/meminfo of a desktop with 16 GB and 2 GB of swap, as the kernel
// writes it: 60 % of memory available, 74 % of swap free.
const char kDesktopMeminfo[] =
    "MemTotal:       16318480 kB\n"
    "MemFree:         2146528 kB\n"
    "MemAvailable:    9871232 kB\n"
    "Buffers:          512340 kB\n"
    "Cached:          7210556 kB\n"
    "SwapCached:        20480 kB\n"
    "Active:          6123452 kB\n"
    "Inactive:        6012344 kB\n"
    "Active(anon):    2811220 kB\n"
    "Inactive(anon):  1834500 kB\n"
    "Active(file):    3312232 kB\n"
    "Inactive(file):  4177844 kB\n"
    "Unevictable:       21648 kB\n"
    "Mlocked:           17968 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        1572860 kB\n"
    "Zswap:                 0 kB\n"
    "Zswapped:              0 kB\n"
    "Dirty:              1204 kB\n"
    "Writeback:             0 kB\n"
    "AnonPages:       4320876 kB\n"
    "Mapped:           977976 kB\n"
    "Shmem:            322676 kB\n"
    "KReclaimable:     222496 kB\n"
    "Slab:             402104 kB\n"
    "SReclaimable:     222496 kB\n"
    "SUnreclaim:       179608 kB\n"
    "KernelStack:       20708 kB\n"
    "PageTables:        60692 kB\n"
    "CommitLimit:    10256388 kB\n"
    "Committed_AS:   16198016 kB\n"
    "VmallocTotal:   34359738367 kB\n"
    "VmallocUsed:       71728 kB\n"
    "Percpu:             6400 kB\n"
    "HugePages_Total:       0\n"
    "HugePages_Free:        0\n"
    "Hugepagesize:       2048 kB\n"
    "DirectMap4k:      622528 kB\n"
    "DirectMap2M:    16074624 kB\n";

// Every `from` in the text made `to`.
std::string Edit(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text. Several rows insert text that contains what
    // they look for, such as "\n" made "\r\n", and resuming at the same place would find it again
    // without end. `from` must not be empty, since an empty string matches at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
// The text up to the end of the first `last`, as a read cut short leaves it.
std::string CutAfter(const std::string& text, const std::string& last)
{
    // `last` must occur in the text: find would otherwise return npos, and adding the length wraps
    // it round to a tiny count. The cut may fall anywhere in a line: after "1572860 kB" the swap
    // amount still counts, after "1572860 k" it does not.
    return text.substr(0, text.find(last) + last.size());
}
// Without the line that starts with `label`.
std::string Without(const std::string& text, const std::string& label)
{
    // Finds the label anywhere, not only at a line start, so pass it with its colon and make sure
    // its first occurrence begins the line. The label must be present and its line must end in a
    // newline: npos + 1 is 0, and the second substr would then append the whole text again.
    size_t at = text.find(label);
    return text.substr(0, at) + text.substr(text.find('\n', at) + 1);
}

// Like FiguresCase, but the meminfo text is there in every row, and null alone marks a missing
// cgroup text.
struct RealTextCase {
    const char* name;
    std::string meminfo;
    const char* limit;    // memory.max; null for none
    const char* current;  // memory.current
    UINT system, gdi, user;
};

void PrintTo(const RealTextCase& c, std::ostream* os) { *os << c.name; }

class RealTexts : public ::testing::TestWithParam<RealTextCase> {};

TEST_P(RealTexts, GiveTheFiguresTheirAmountsMean)
{
    const RealTextCase& c = GetParam();
    // A std::string must not be built from a null pointer, so a missing text becomes an empty
    // string here. The null itself is tested again below, so that the text is passed on as missing
    // and not as empty. Both strings are locals because MemoryTexts only points at them.
    std::string limit = c.limit ? c.limit : "", current = c.current ? c.current : "";
    MemoryTexts texts = {&c.meminfo, c.limit ? &limit : nullptr, c.current ? &current : nullptr};
    FreeFigures figures = ComputeFreeFigures(texts);
    EXPECT_EQ(c.user, figures.user);
    EXPECT_EQ(c.gdi, figures.gdi);
    EXPECT_EQ(c.system, figures.system);
}

// A limit of 4 GiB with 1 GiB used leaves 75 % of the cgroup's memory free.
const std::string kDesktop = kDesktopMeminfo;
// The plain text gives 9871232 of 16318480, or 60, and 1572860 of 2097148, which is 74 because 75
// % would need 1572861. Rows that change only spacing or line ends must keep 60 and 74. Rows that
// spoil an amount lose that figure to 100, and a limit that does not parse leaves memory at 60.
// With the 4 GiB limit user becomes 75, so system falls to the swap figure, 74.
INSTANTIATE_TEST_SUITE_P(
    Host, RealTexts,
    ::testing::Values(
        RealTextCase{"AsTheKernelWritesIt", kDesktop, nullptr, nullptr, 60, 74, 60},
        RealTextCase{"NoSwap", Edit(Edit(kDesktop, "2097148", "0"), "1572860", "0"), nullptr, nullptr, 60, 100, 60},
        RealTextCase{"TabAfterEachAmount", Edit(kDesktop, " kB\n", "\tkB\n"), nullptr, nullptr, 60, 74, 60},
        RealTextCase{"TabBeforeEachAmount", Edit(Edit(kDesktop, ":    ", ":\t"), ":   ", ":\t"), nullptr, nullptr,
                     60, 74, 60},
        RealTextCase{"CarriageReturnLineEnds", Edit(kDesktop, "\n", "\r\n"), nullptr, nullptr, 60, 74, 60},
        RealTextCase{"AmountThenCarriageReturnWithoutUnit", Edit(kDesktop, " kB\n", "\r\n"), nullptr, nullptr, 60,
                     74, 60},
        RealTextCase{"SpacesBeforeTheUnit", Edit(kDesktop, " kB\n", "     kB\n"), nullptr, nullptr, 60, 74, 60},
        RealTextCase{"SpacesTabAndCarriageReturnAfterTheUnit", Edit(kDesktop, " kB\n", " kB  \t\r\n"), nullptr,
                     nullptr, 60, 74, 60},
        RealTextCase{"NoMemAvailable", Without(kDesktop, "MemAvailable:"), nullptr, nullptr, 74, 74, 100},
        RealTextCase{"NoSwapFree", Without(kDesktop, "SwapFree:"), nullptr, nullptr, 60, 100, 60},
        RealTextCase{"LastLineCutAfterItsUnit", CutAfter(kDesktop, "1572860 kB"), nullptr, nullptr, 60, 74, 60},
        RealTextCase{"LastLineCutInsideItsUnit", CutAfter(kDesktop, "1572860 k"), nullptr, nullptr, 60, 100, 60},
        RealTextCase{"LastLineCutInsideItsLabel", CutAfter(kDesktop, "SwapFr"), nullptr, nullptr, 60, 100, 60},
        RealTextCase{"FirstOfTwoLinesWithALabel",
                     Edit(kDesktop, "MemAvailable:    9871232 kB\n",
                          "MemAvailable:    9871232 kB\nMemAvailable:   16000000 kB\n"),
                     nullptr, nullptr, 60, 74, 60},
        // 2^54 + 2^40 kB is more bytes than 64 bits hold: no figure.
        RealTextCase{"AmountOverflowingInBytes", Edit(kDesktop, "9871232", "18015498021109760"), nullptr, nullptr,
                     74, 74, 100},
        // 2^64 + 5: more digits than 64 bits hold, never taken as 5.
        RealTextCase{"AmountOverflowingInDigits", Edit(kDesktop, "9871232", "18446744073709551621"), nullptr,
                     nullptr, 74, 74, 100},
        RealTextCase{"CgroupLimit", kDesktop, "4294967296\n", "1073741824\n", 74, 74, 75},
        RealTextCase{"CgroupWithoutLimit", kDesktop, "max\n", "1073741824\n", 60, 74, 60},
        RealTextCase{"CgroupTextsWithCarriageReturns", kDesktop, "4294967296\r\n", "1073741824\r\n", 74, 74, 75},
        RealTextCase{"CgroupTextsWithTabsAndSpaces", kDesktop, "4294967296\t\n", "1073741824   \n", 74, 74, 75},
        RealTextCase{"CgroupTextsCutBeforeTheirLineEnd", kDesktop, "4294967296", "1073741824", 74, 74, 75},
        RealTextCase{"CgroupLimitWithSpaceInside", kDesktop, "4294 967296\n", "1073741824\n", 60, 74, 60}),
    [](const ::testing::TestParamInfo<RealTextCase>& info) { return std::string(info.param.name); });

// sysinfo(2) counts swap in units of mem_unit bytes: a page, or a byte once
// the kernel has scaled its figures to fit. Each row is whole pages.
TEST(HostFigures, SwapFromSysinfoIsTheFigureTheSameAmountsGiveInMeminfo)
{
    // Every figure is cut to a whole number: 3 of 7 pages is 42.8 and gives 42. The row with twice
    // as much free as there is checks the clamp to 100.
    struct Row {
        uint64_t total, free, unit;
        UINT figure;
    } rows[] = {
        {0, 0, 4096, 100},                         // no swap
        {1000, 999, 4096, 99},                     // pages of 4 kB
        {4096 * 1000, 4096 * 333, 1, 33},          // bytes
        {7, 3, 65536, 42},                         // pages of 64 kB
        {4096 * 10, 4096 * 20, 1, 100},            // more free than there is
        {uint64_t(1) << 40, uint64_t(1) << 39, 1, 50},  // a terabyte, in bytes
    };
    for (const Row& row : rows) {
        // Turns units into kB without fractions, as kib / per kB for each unit. A unit of 4096
        // gives 4 / 1, so 1000 units are 4000 kB; a unit of 1 gives 1 / 1024, so 4096 * 1000 bytes
        // are 4000 kB too. The product is taken before the division, which would otherwise cut 1 /
        // 1024 to 0.
        uint64_t kib = row.unit >= 1024 ? row.unit / 1024 : 1;
        uint64_t per = row.unit >= 1024 ? 1 : 1024 / row.unit;
        std::string meminfo = "MemTotal: 1000 kB\nMemAvailable: 1000 kB\nSwapTotal: " +
                              std::to_string(row.total * kib / per) + " kB\nSwapFree: " +
                              std::to_string(row.free * kib / per) + " kB\n";
        MemoryTexts texts = {&meminfo, nullptr, nullptr};
        // All rows share one test, so this names the row a failure belongs to.
        SCOPED_TRACE(meminfo);
        EXPECT_EQ(row.figure, win16::host::SwapFigureFromSysinfo(row.total, row.free, row.unit));
        // The same swap is put through both routes, which must agree on gdi. The memory lines in
        // the text are only there to complete it.
        EXPECT_EQ(row.figure, ComputeFreeFigures(texts).gdi);
    }
}

// The version 2 entry is the one with hierarchy number 0 and no controller list, hence the prefix
// "0::". In the second text it comes last, behind version 1 entries whose paths must not be taken.
TEST(HostFigures, CgroupPathIsTheVersion2Entry)
{
    using win16::host::CgroupPath;
    EXPECT_EQ("/user.slice/app.scope", CgroupPath("0::/user.slice/app.scope\n"));
    EXPECT_EQ("/lxc/box", CgroupPath("12:memory:/docker/abc\n1:name=systemd:/x\n0::/lxc/box\n"));
    EXPECT_EQ("", CgroupPath("0::/\n"));
    EXPECT_EQ("", CgroupPath("0::user.slice\n")) << "a path that is not absolute";
    EXPECT_EQ("", CgroupPath("4:memory:/docker/abc\n"));
    EXPECT_EQ("", CgroupPath(""));
}

TEST(HostFigures, FixedFiguresAnswerEachCodeAndUnknownCodesGetTheSystemFigure)
{
    // The arguments come in the order system, gdi, user. Three different values show a mix-up
    // between codes.
    win16test::SetFreeResources(11, 22, 33);
    EXPECT_EQ(11, GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
    EXPECT_EQ(22, GetFreeSystemResources(GFSR_GDIRESOURCES));
    EXPECT_EQ(33, GetFreeSystemResources(GFSR_USERRESOURCES));
    EXPECT_EQ(11, GetFreeSystemResources(7));

    // Back on the host's figures, whose values depend on the machine, so only the range can be
    // checked. The codes 0 to 2 are the three GFSR_ constants, and the result is unsigned, so the
    // upper bound is enough.
    win16test::UseHostFreeResources();
    for (UINT code = 0; code < 3; code++) EXPECT_LE(GetFreeSystemResources(code), 100u);
}

// Each test runs in a process of its own: this one never touches the seam.
TEST(HostFigures, AreReadFromTheHostUntilATestFixesThem)
{
    // mkdtemp replaces the six X's in place, so it needs a writable buffer and leaves the final
    // name in root.
    std::string root = ::testing::TempDir() + "host_unfixed_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(&root[0]));
    // The directory is made first because ofstream creates no directories. No cgroup file is put
    // in it, so meminfo alone decides.
    std::filesystem::create_directories(root + "/proc/self");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the figure is read.
    std::ofstream(root + "/proc/meminfo") << Meminfo("1000", "370", "0", "0");
    // Only the place of the files is changed. UseHostFreeResources is left out on purpose of the
    // check: the host must already be the source.
    win16::host::ReadFilesUnder(root);
    EXPECT_EQ(37u, GetFreeSystemResources(GFSR_USERRESOURCES));
    // Moves the reader off the directory before it is deleted.
    win16::host::ReadFilesUnder("");
    std::filesystem::remove_all(root);
}

// A directory standing for the root of the machine, with its /proc and
// /sys files; GetFreeSystemResources reads there.
class HostFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "host_files_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        // Set only once the directory exists. TearDown runs even after a fatal failure in SetUp,
        // and it deletes whatever root names.
        root = pattern;
        win16test::UseHostFreeResources();
        win16::host::ReadFilesUnder(root);
    }
    void TearDown() override
    {
        win16::host::ReadFilesUnder("");
        std::filesystem::remove_all(root);
    }

    // Writes the file where it is, as the kernel changes its files.
    void Write(const std::string& path, const std::string& text)
    {
        // Joined as strings: the path starts with a slash, and the `/` operator of
        // std::filesystem::path would drop root before an absolute path.
        std::filesystem::create_directories(std::filesystem::path(root + path).parent_path());
        // Truncates and rewrites the same file, so a reader that holds it open sees the new text
        // at its next read from the start.
        std::ofstream(root + path) << text;
    }
    // Puts a new file in its place.
    void Replace(const std::string& path, const std::string& text)
    {
        Write(path + ".new", text);
        // The rename puts a different file under the name. A descriptor opened earlier still
        // refers to the old one, with the old text.
        std::filesystem::rename(root + path + ".new", root + path);
    }

    // Has no slash at its end; the paths given to Write and Replace begin with one.
    std::string root;
};

TEST_F(HostFiles, MeminfoStaysOpenAndIsReadAfreshEachTime)
{
    Write("/proc/meminfo", Meminfo("1000", "570", "0", "0"));
    Write("/proc/self/cgroup", "0::/\n");
    EXPECT_EQ(57u, GetFreeSystemResources(GFSR_USERRESOURCES));
    // Longer than a first read takes.
    std::string filler;
    // About 9000 bytes ahead of MemAvailable. A reader that stopped after one short read would
    // miss that line and report 100 instead of 25.
    for (int line = 0; line < 500; line++) filler += "Filler:      0 kB\n";
    Write("/proc/meminfo", "MemTotal: 1000 kB\n" + filler + "MemAvailable: 250 kB\n");
    EXPECT_EQ(25u, GetFreeSystemResources(GFSR_USERRESOURCES));
    // Another file under the name is not the one kept open.
    Replace("/proc/meminfo", Meminfo("1000", "900", "0", "0"));
    // The new file would give 90, so 25 shows that the descriptor opened first is still the one
    // read.
    EXPECT_EQ(25u, GetFreeSystemResources(GFSR_USERRESOURCES));
}

// A /proc/meminfo that is not the kernel's own (a container's, a copy
// mounted over it) is what the figures follow, swap included.
TEST_F(HostFiles, EachFigureFollowsAMeminfoThatIsNotTheKernels)
{
    Write("/proc/meminfo", Meminfo("1000", "600", "1000", "250"));
    Write("/proc/self/cgroup", "0::/\n");
    EXPECT_EQ(25u, GetFreeSystemResources(GFSR_GDIRESOURCES));
    EXPECT_EQ(60u, GetFreeSystemResources(GFSR_USERRESOURCES));
    EXPECT_EQ(25u, GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
    // Memory and swap change places as the scarcer one, so system has to move from the swap
    // figure, 25, to the memory figure, 20.
    Write("/proc/meminfo", Meminfo("1000", "200", "1000", "750"));
    EXPECT_EQ(75u, GetFreeSystemResources(GFSR_GDIRESOURCES));
    EXPECT_EQ(20u, GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
}

// Files that open but cannot be read (here directories, whose reads fail)
// are files missing: figures that read full and a limit that is not there.
TEST_F(HostFiles, FilesThatCannotBeReadAreMissing)
{
    std::filesystem::create_directories(root + "/proc/meminfo");
    Write("/proc/self/cgroup", "0::/box\n");
    for (UINT code : {GFSR_SYSTEMRESOURCES, GFSR_GDIRESOURCES, GFSR_USERRESOURCES})
        EXPECT_EQ(100u, GetFreeSystemResources(code));

    // The empty directory has to go before a file can take its name.
    std::filesystem::remove(root + "/proc/meminfo");
    Write("/proc/meminfo", Meminfo("1000", "400", "0", "0"));
    std::filesystem::create_directories(root + "/sys/fs/cgroup/box/memory.max");
    Write("/sys/fs/cgroup/box/memory.current", "0\n");
    // Makes the reader look for its files anew; what it found or missed in the first half would
    // otherwise still hold.
    win16::host::ReadFilesUnder(root);
    // 400 of 1000 kB: with the limit unreadable, memory.current has no effect.
    EXPECT_EQ(40u, GetFreeSystemResources(GFSR_USERRESOURCES));
}

TEST_F(HostFiles, CgroupFilesAreFoundOnceAndReadAfreshEachTime)
{
    Write("/proc/meminfo", Meminfo("16000000", "12000000", "0", "0"));
    Write("/proc/self/cgroup", "0::/box\n");
    Write("/sys/fs/cgroup/box/memory.max", "1048576000\n");
    Write("/sys/fs/cgroup/box/memory.current", "262144000\n");
    EXPECT_EQ(75u, GetFreeSystemResources(GFSR_USERRESOURCES));
    Write("/sys/fs/cgroup/box/memory.current", "524288000\n");
    // 524288000 of 1048576000 bytes are left. Meminfo alone would give 75, so this value shows
    // that the limit is applied and that the usage was read again.
    EXPECT_EQ(50u, GetFreeSystemResources(GFSR_USERRESOURCES));
    // Only the three files read every tick stay open; /proc/self/cgroup,
    // read once to find them, does not.
    std::vector<std::string> open;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that can no longer be resolved gives an empty path
        // instead of an exception.
        std::error_code error;
        std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        // rfind from position 0 is a starts-with test. It leaves out descriptors that have nothing
        // to do with the files under root, such as the standard streams.
        if (target.rfind(root, 0) == 0) open.push_back(target.substr(root.size()));
    }
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::string>{"/proc/meminfo", "/sys/fs/cgroup/box/memory.current",
                                              "/sys/fs/cgroup/box/memory.max"}));

    // A cgroup without a limit file at the first reading: none is looked for later.
    win16::host::ReadFilesUnder(root);
    // Removed after the reset but before the next figure is asked for, so the first lookup finds
    // no limit. The 75 that follows is meminfo's own 12000000 of 16000000 kB.
    std::filesystem::remove(root + "/sys/fs/cgroup/box/memory.max");
    EXPECT_EQ(75u, GetFreeSystemResources(GFSR_USERRESOURCES));
    Write("/sys/fs/cgroup/box/memory.max", "1048576000\n");
    // memory.current still holds 524288000, so a limit picked up now would give 50.
    EXPECT_EQ(75u, GetFreeSystemResources(GFSR_USERRESOURCES));
}

}  // namespace
