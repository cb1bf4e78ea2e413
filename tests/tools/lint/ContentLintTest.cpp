/*
 * Puts single faults into throwaway copies of the shipped content and checks that the linter
 * reports them with the right kind, file and place. FaultCases() is the table: a case's `damage`
 * function edits a ContentCopy on disk, then the parameterised test runs CContentLint over that
 * folder and compares the report with the case. Board cases write a map made by BoardBuilder and
 * adjust fight 5's row to suit. The shipped tables must give no findings themselves, since those
 * would turn up in the cases as well. The last test covers media files whose headers read well but
 * whose data does not.
 */
#include "common/BoardBuilder.h"

#include "lint/ContentLint.h"
#include "lint/LintDecode.h"
#include "lint/LintReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// One formatted finding per line. The tests stream this into their assertions, so a failure shows
// the whole report and not just the value that differed.
std::string Dump(const CLintReport& report)
{
    std::string text;
    for (const sLintIssue& issue : report.Issues())
        text += CLintReport::Format(issue) + "\n";
    return text;
}

// A copy of the shipped tables, level maps and fight layouts in a temporary content folder,
// for one fault to be put in.
class ContentCopy
{
public:
    ContentCopy()
    {
        // mkdtemp overwrites the X's of its argument with the name it picked, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/sn_lint_XXXXXX";
        m_dir = mkdtemp(pattern) ? pattern : "";
        const fs::path from = SN_CONTENT_DIR;
        fs::copy(from / "scp", m_dir / "scp", fs::copy_options::recursive);
        fs::copy(from / "Levelmap", m_dir / "Levelmap", fs::copy_options::recursive);
        fs::create_directories(m_dir / "UI");
        // Of the layouts only these two are copied, and folders such as res, fonts, Music and
        // Animation are absent until a case writes into them. A case that needs a shipped picture
        // fetches it through Shipped().
        for (const char* layout : {"Fight_BG.json", "Fuben_BG.json"})
            fs::copy(from / "UI" / layout, m_dir / "UI" / layout);
    }
    ~ContentCopy()
    {
        // The error_code overload reports a failed removal without throwing. An exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Each object owns its folder. With a copy, the first of the two to be destroyed would delete
    // the files under the other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string Dir() const { return m_dir.string(); }
    // Binary mode keeps every "\r\n" as it is on disk, which the line ending cases and SetCell
    // rely on. A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file, or creates it along with its parent folders. It is const because
    // only the disk changes, which lets the damage functions take a const ContentCopy. The stream
    // closes on return, so a following Read sees the new bytes.
    void Write(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A shipped file's bytes, cut to `length` when given.
    static std::string Shipped(const std::string& name, std::size_t length = std::string::npos)
    {
        std::ifstream in(fs::path(SN_CONTENT_DIR) / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()).substr(0, length);
    }
    // Replaces the first `from` in a file; false when it is not there.
    bool Replace(const std::string& name, const std::string& from, const std::string& to) const
    {
        std::string text = Read(name);
        const std::size_t at = text.find(from);
        if (at == std::string::npos)
            return false;
        // The two texts may differ in length: "{" becoming "{{" shifts the rest of the file by one
        // byte. Only the first match is replaced.
        Write(name, text.replace(at, from.size(), to));
        return true;
    }
    // Sets one cell of the record whose first cell is `key`, found by the heading's column
    // names; an empty column appends a cell to the row instead. False when there is no such
    // record or column.
    bool SetCell(const std::string& table, const std::string& key, const std::string& column,
                 const std::string& value) const
    {
        std::vector<std::string> lines;
        const std::string text = Read(table);
        for (std::size_t at = 0; at < text.size();)
        {
            // Splits at "\r\n" only. A file that ends in a line break leaves `at` at the end of
            // the text, so "a\r\nb\r\n" gives two lines and no empty third one.
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        if (lines.empty())
            return false;
        const std::vector<std::string> heading = Cells(lines[0]);
        // -1 stands for no such column. Combined with an empty column name it selects the append
        // branch below, which holds as long as no heading cell is itself empty.
        int index = -1;
        for (std::size_t i = 0; i < heading.size(); ++i)
            if (heading[i] == column)
                index = static_cast<int>(i);
        if (index < 0 && !column.empty())
            return false;
        for (std::size_t l = 3; l < lines.size(); ++l)
        {
            std::vector<std::string> cells = Cells(lines[l]);
            if (cells.empty() || cells[0] != key)
                continue;
            if (index < 0)
                cells.push_back(value);
            else if (index < static_cast<int>(cells.size()))
                cells[static_cast<std::size_t>(index)] = value;
            std::string row;
            // The comma goes before each cell but the first, so an appended empty cell shows up as
            // a trailing comma: "501,a" becomes "501,a,".
            for (std::size_t i = 0; i < cells.size(); ++i)
                row += (i ? "," : "") + cells[i];
            lines[l] = row;
            // The file is put together again with "\r\n" after every line, the last one included.
            // Otherwise an edit to one cell would bring in line ending findings that the case does
            // not list.
            std::string out;
            for (const std::string& line : lines)
                out += line + "\r\n";
            Write(table, out);
            // Stops at the first record with the key, so a second one with the same key keeps its
            // cells.
            return true;
        }
        return false;
    }

private:
    // A plain split at commas in which quotes have no meaning. Empty cells are kept, so "a,,b"
    // gives three cells, and an empty line gives one empty cell.
    static std::vector<std::string> Cells(const std::string& line)
    {
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (;;)
        {
            const std::size_t comma = line.find(',', at);
            cells.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos)
                return cells;
            at = comma + 1;
        }
    }

    fs::path m_dir;
};

// The ground the fault cases stand on: they compare the exact set of kinds, so one finding in the
// shipped tables would make them fail as well.
TEST(ContentLint, ShippedContentIsClean)
{
    CLintReport report;
    ASSERT_TRUE(CContentLint::Run(SN_CONTENT_DIR, report));
    EXPECT_TRUE(report.Issues().empty()) << Dump(report);
}

TEST(ContentLint, MissingFolderIsAnError)
{
    CLintReport report;
    // A folder that cannot be found makes Run return false, yet the report still carries a finding
    // that says why.
    EXPECT_FALSE(CContentLint::Run("/nonexistent/sweetnine-content", report));
    EXPECT_EQ(report.Count("no-content"), 1);
}

// Fight 5 plays "Levelmap/Level_5.tmx" (no born file); the cases give it their own board and
// targets.
const char* const kLevel5 = "Levelmap/Level_5.tmx";
const char* const kFights = "scp/FightConfig.csv";

// A board for fight 5, with no target (so only the board is judged).
bool Board5(const ContentCopy& c, const BoardBuilder& board)
{
    c.Write(kLevel5, board.Tmx());
    // Clears the condition cell, so a case that wants a target must set it through Fight5 after
    // this call. The cases chain the two with &&, which keeps that order.
    return c.SetCell(kFights, "5", "condition", "");
}

// Cells of fight 5's row, as (column, value) pairs.
bool Fight5(const ContentCopy& c, const std::vector<std::pair<std::string, std::string>>& cells)
{
    // Every SetCell rewrites the table on disk, so the pairs add up. When one fails, the earlier
    // ones stay written, and the case then stops because its damage returned false.
    for (const auto& cell : cells)
        if (!c.SetCell(kFights, "5", cell.first, cell.second))
            return false;
    return true;
}

// One fault put into a copy of the shipped content, and what the linter must say about it.
struct sFaultCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // Returns false when the row or text to be changed is not there. The test then stops, as it
    // would otherwise judge content without the fault.
    std::function<bool(const ContentCopy&)> damage;
    // One change can have several results. Point 1 moved to fight 2001 gives unknown-fight, and
    // the level it used to open is left without a point; a renamed born file is missing, and the
    // old one becomes an unused map.
    std::set<std::string> kinds; // every finding is of one of these kinds, and each occurs
    const char* file;            // where the first of them is found
    const char* where;           // a part of its location
};

const std::vector<sFaultCase>& FaultCases()
{
    using Rows = std::vector<std::string>;
    // Three rows of three open cells, the base of most board cases. Being static, it can be used
    // in the lambdas without a capture.
    static const Rows kOpen = {"...", "...", "..."};
    static const std::vector<sFaultCase> cases = {
        // What a player reads.
        {"EnglishInATable",
         [](const ContentCopy& c) { return c.SetCell("scp/GoodConfig.csv", "1000", "desc", "Buy tools"); },
         {"english-text"},
         "scp/GoodConfig.csv",
         "column desc"},
        {"EnglishInALayout",
         [](const ContentCopy& c)
         {
             // Both layouts hold English text, but the first error has to come from
             // UI_Main_Stars.json. Its place is given as a path of widget names from the root
             // down, joined by slashes.
             c.Write("UI/UI_Main_Stars.json", R"({"type": "Panel", "name": "UI_Main_Stars", "children": [)"
                                              R"({"type": "Text", "name": "lb_Jindu", "text": "Get x3"}]})");
             c.Write("UI/UI_GM.json", R"({"type": "Panel", "name": "UI_GM", "children": [)"
                                      R"({"type": "Button", "name": "Bt_Save", "text": "Save"}]})");
             return true;
         },
         {"english-text"},
         "UI/UI_Main_Stars.json",
         "widget UI_Main_Stars/lb_Jindu"},
        // The board and its fall paths.
        {"ColumnWithoutBirth",
         [](const ContentCopy& c) {
             // The top row gives birth points to columns 0 and 1 but not to column 2. The expected
             // place shows two ways of counting rows: the board counts from the bottom, so the top
             // row of three is y = 2, while Tiled counts from the top and calls it 0.
             return Board5(c, BoardBuilder(kOpen).Cells({"bb.", "...", "..."}));
         },
         {"column-without-birth"},
         kLevel5,
         "column 2, cell (2, 2) [Tiled tile 2,0]"},
        {"CellsAboveTheBirthPoints",
         [](const ContentCopy& c) {
             // The birth points sit in the middle row, y = 1. Pieces fall down from there, so the
             // row above, y = 2, is never filled, and its first cell (0, 2) is the one named.
             return Board5(c, BoardBuilder(kOpen).Cells({"...", "bbb", "..."}));
         },
         {"unreachable-cell"},
         kLevel5,
         "cell (0, 2)"},
        {"NoBirthPointAtAll",
         [](const ContentCopy& c) { return Board5(c, BoardBuilder(kOpen)); },
         {"no-birth-point"},
         kLevel5,
         "board_layer"},
        {"DamagedLevelMap",
         [](const ContentCopy& c)
         {
             // The text breaks off inside an attribute, so the XML cannot be parsed. Fight 5 keeps
             // its shipped condition here, and the expected kinds hold no finding about targets.
             c.Write(kLevel5, "<?xml version=\"1.0\"?>\n<map width=\"9\" height=\"9\"><layer name=\"board");
             return true;
         },
         {"unreadable-map"},
         kLevel5,
         ""},
        // Gates that are not pairs (two entries also make a path that loops).
        {"GateWithOneEnd",
         [](const ContentCopy& c) {
             return Board5(c, BoardBuilder(kOpen).BirthsOnTopRow().Gates({"...", ".A.", "..."}));
         },
         {"gate-lone-end"},
         kLevel5,
         "cell (1, 1)"},
        {"GateWithThreeEnds",
         [](const ContentCopy& c) {
             // Both forms of the letter belong to one gate, a capital for the entry and a small
             // letter for an exit. One A and two a's therefore make three ends.
             return Board5(c, BoardBuilder(kOpen).BirthsOnTopRow().Gates({"...", "A..", "a.a"}));
         },
         {"gate-extra-ends"},
         kLevel5,
         "gate_layer"},
        {"GateWithTwoEntries",
         [](const ContentCopy& c) {
             return Board5(c, BoardBuilder(kOpen).BirthsOnTopRow().Gates({"...", "A..", "..A"}));
         },
         {"gate-mixed-up", "gate-loop"},
         kLevel5,
         "gate_layer"},
        // Targets the board cannot produce.
        {"ColourNeverBornNorPlaced",
         [](const ContentCopy& c)
         {
             // The condition holds two targets split by a semicolon: two pieces of value 1, which
             // the bottom row "11." places, and ten of value 6, which the board does not place.
             // Board5 has to come first because it empties the cell that Fight5 fills.
             return Board5(c, BoardBuilder({"...", "...", "11."}).BirthsOnTopRow()) &&
                    Fight5(c, {{"puperprob", "0"}, {"condition", "1=1+2;1=6+10"}});
         },
         {"target-not-produced"},
         kFights,
         "column condition"},
        {"CoverTargetWithoutCovers",
         [](const ContentCopy& c) {
             return Board5(c, BoardBuilder(kOpen).BirthsOnTopRow()) && Fight5(c, {{"condition", "2=0+5"}});
         },
         {"target-not-produced"},
         kFights,
         "column condition"},
        {"BalloonTargetWithoutExit",
         [](const ContentCopy& c)
         {
             // The row allows 3 balloons for a target of 2, so their number is enough. What the
             // board lacks is an exit for them.
             return Board5(c, BoardBuilder(kOpen).BirthsOnTopRow()) && Fight5(c, {{"BalloonNum", "3"},
                                                                                  {"BalloonStartStep", "1"},
                                                                                  {"BalloonGapStep", "2"},
                                                                                  {"condition", "1=7+2"}});
         },
         {"target-not-produced"},
         kFights,
         "column condition"},
        {"ConditionWithoutTarget",
         [](const ContentCopy& c) {
             // The other conditions have the form "1=6+10"; this one lacks the part from the plus
             // sign on.
             return Fight5(c, {{"condition", "1=2"}});
         },
         {"malformed-condition"},
         kFights,
         "column condition"},
        // Ids that point nowhere.
        {"UnknownReward",
         [](const ContentCopy& c) {
             return Fight5(c, {{"star1reward", "9051"}});
         },
         {"unknown-reward"},
         kFights,
         "column star1reward"},
        {"UnknownGoods",
         [](const ContentCopy& c) { return c.SetCell("scp/CommonRewards.csv", "507", "good1", "9009=1"); },
         {"unknown-goods"},
         "scp/CommonRewards.csv",
         "column good1"},
        {"UnknownWayPoint",
         [](const ContentCopy& c) { return c.SetCell("scp/PointConfig.csv", "1", "nextpoint", "9999"); },
         {"unknown-point"},
         "scp/PointConfig.csv",
         "column nextpoint"},
        {"UnknownMapSection",
         [](const ContentCopy& c) { return c.SetCell("scp/PointConfig.csv", "1", "mapid", "99"); },
         {"unknown-map-section"},
         "scp/PointConfig.csv",
         "column mapid"},
        {"PointOpensAFightThatIsNoLevel",
         [](const ContentCopy& c) { return c.SetCell("scp/PointConfig.csv", "1", "fightid", "2001"); },
         {"unknown-fight", "level-without-point"},
         "scp/PointConfig.csv",
         "column fightid"},
        {"MissingBornFile",
         [](const ContentCopy& c) { return c.SetCell(kFights, "1", "szBornFile", "Level_9_Born.tmx"); },
         {"missing-file", "unused-map"},
         "Levelmap/Level_9_Born.tmx",
         ""},
        {"MissingLayout",
         [](const ContentCopy& c) { return c.SetCell(kFights, "2001", "BGSceneFile", "Fuben.json"); },
         {"missing-file"},
         kFights,
         "column BGSceneFile"},
        // Content beside the tables, each read as the game reads it.
        {"DamagedLayout",
         [](const ContentCopy& c) { return c.Replace("UI/Fight_BG.json", "{", "{{"); },
         {"layout-unreadable"},
         "UI/Fight_BG.json",
         ""},
        {"FightScreenWithoutTheBoardPlane",
         [](const ContentCopy& c) { return c.Replace("UI/Fight_BG.json", "\"CroodPlan\"", "\"CroodPlane\""); },
         {"layout-missing-widget"},
         "UI/Fight_BG.json",
         ""},
        {"SettingThatIsNoNumberAndAnUnknownKey",
         [](const ContentCopy& c)
         {
             // Two faults in one file. The first keeps the key and spoils its value, the second
             // renames a key, and the first error must be the one about SYSTEM_POWER_TIME.
             return c.Replace("scp/config.ini", "SYSTEM_POWER_TIME=300", "SYSTEM_POWER_TIME=5m") &&
                    c.Replace("scp/config.ini", "WAYSTAR_PRICE=", "WAYSTARS_PRICE=");
         },
         {"settings-not-a-number", "settings-unknown-key"},
         "scp/config.ini",
         "SYSTEM_POWER_TIME"},
        {"DamagedArmature",
         [](const ContentCopy& c)
         {
             c.Write("Animation/UI_xiaochu_hong.ExportJson", "{\"armature_data\": [");
             return true;
         },
         {"armature-unreadable"},
         "Animation/UI_xiaochu_hong.ExportJson",
         ""},
        {"PictureCutShort",
         [](const ContentCopy& c)
         {
             // A PNG's signature and header chunk take 33 bytes, so 300 bytes still tell the
             // picture's size while the rest of the file is cut off.
             c.Write("res/board.png", ContentCopy::Shipped("res/board.png", 300));
             return true;
         },
         {"picture-unreadable"},
         "res/board.png",
         ""},
        {"SheetFrameOutsideItsPicture",
         [](const ContentCopy& c)
         {
             c.Write("res/s.png", ContentCopy::Shipped("res/board.png")); // 256 x 256
             // The frame runs from x = 250 to 260, past the picture's width of 256; its height
             // fits. The texture is copied under the name used here, so the frame is the only
             // fault.
             c.Write("res/s.plist", R"({"texture": "s.png", "frames": {"a.png": {"x": 250, "y": 0, "w": 10, "h": 10}}})");
             return true;
         },
         {"sheet-frame-outside"},
         "res/s.plist",
         "frame a.png"},
        {"DamagedFontAndSound",
         [](const ContentCopy& c)
         {
             // The font announces one character and then describes none.
             c.Write("fonts/x.fnt", "info face=x\nchars count=1\n");
             c.Write("Music/x.mp3", "not a sound");
             return true;
         },
         {"font-unreadable", "sound-unreadable"},
         "fonts/x.fnt",
         ""},
        // Malformed rows and files.
        {"RowWithAnExtraCell",
         [](const ContentCopy& c) { return c.SetCell("scp/CommonRewards.csv", "501", "", ""); },
         {"cell-count"},
         "scp/CommonRewards.csv",
         "line 4"},
        {"NumberCellWithALetter",
         [](const ContentCopy& c) {
             // The last character is a capital letter O, not a zero. A reader that stops at the
             // first character that is no digit would take the cell for 2.
             return Fight5(c, {{"steps", "2O"}});
         },
         {"not-a-number"},
         kFights,
         "column steps"},
        {"NoFinalLineBreak",
         [](const ContentCopy& c)
         {
             std::string text = c.Read("scp/LoadingTips.csv");
             // Drops the last two bytes, the final "\r\n". For a text shorter than that the
             // subtraction wraps to a huge count, substr keeps the whole text, and the size test
             // below turns the case down.
             c.Write("scp/LoadingTips.csv", text.substr(0, text.size() - 2));
             return text.size() > 2;
         },
         {"no-final-line-break"},
         "scp/LoadingTips.csv",
         "line"},
        {"LineFeedsOnly",
         [](const ContentCopy& c)
         {
             std::string text = c.Read("scp/Register.csv");
             std::string lf;
             for (char ch : text)
                 if (ch != '\r')
                     lf += ch;
             // Without its carriage returns "a\r\nb\r\n" becomes "a\nb\n". The file then no longer
             // ends in "\r\n" either, which is why a second kind is expected.
             c.Write("scp/Register.csv", lf);
             return lf.size() < text.size();
         },
         {"line-ending", "no-final-line-break"},
         "scp/Register.csv",
         "line 1"},
    };
    return cases;
}

class ContentFault : public ::testing::TestWithParam<sFaultCase>
{
};

TEST_P(ContentFault, IsReportedWhereItIs)
{
    const sFaultCase& fault = GetParam();
    // A fresh copy for each case, so faults never add up. Its destructor removes the folder even
    // when an ASSERT leaves the test early.
    ContentCopy content;
    ASSERT_TRUE(fault.damage(content)) << "the fixture no longer holds the text the case changes";
    CLintReport report;
    ASSERT_TRUE(CContentLint::Run(content.Dir(), report));
    const std::string found = Dump(report);
    EXPECT_GT(report.ErrorCount(), 0) << found;
    std::set<std::string> kinds;
    for (const sLintIssue& issue : report.Issues())
        kinds.insert(issue.kind);
    // The set is filled from findings of every level, so a mere warning of a kind not listed also
    // fails the case.
    EXPECT_EQ(kinds, fault.kinds) << found;
    const sLintIssue* first = nullptr;
    for (const sLintIssue& issue : report.Issues())
        if (!first && fault.kinds.count(issue.kind) && issue.level == eLintLevel::Error)
            first = &issue;
    // Must be an ASSERT: the checks below dereference the pointer, and EXPECT would carry on with
    // null.
    ASSERT_NE(first, nullptr) << found;
    EXPECT_EQ(first->file, fault.file) << found;
    // Only a part of the location is compared, so the linter may add detail around it.
    EXPECT_NE(first->where.find(fault.where), std::string::npos) << found;
    EXPECT_FALSE(first->fix.empty()) << found;
}

// The generator replaces the running number in the test's name with the case's own name, for
// example OneFaultEach/ContentFault.IsReportedWhereItIs/UnknownGoods, so a single case can be
// picked by a filter.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, ContentFault, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<sFaultCase>& p)
                         { return std::string(p.param.name); });

// Headers can be whole while what follows them is not: only a decode tells.
TEST(ContentLint, PicturesAndSoundsMustDecodeWhole)
{
    if (!lintdecode::Available())
        GTEST_SKIP() << "built without the desktop's decoders";
    ContentCopy content;
    // A JPEG cut after its frame header: the size reads, the picture is gone.
    std::string jpeg = ContentCopy::Shipped("UIImage/bg_fuben.jpg");
    // FF C0 starts the frame header of a baseline JPEG and FF C2 that of a progressive one, so
    // either form of picture will do.
    std::size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        frame = jpeg.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    // The two bytes after the marker hold the segment's length, high byte first, counting
    // themselves but not the marker. Bytes 00 11 give 17, so the cut falls at frame + 19, right
    // behind the header. The casts keep bytes from 0x80 up from turning negative where char is
    // signed.
    const std::size_t length = (static_cast<unsigned char>(jpeg[frame + 2]) << 8) | static_cast<unsigned char>(jpeg[frame + 3]);
    content.Write("UIImage/noise.jpg", jpeg.substr(0, frame + 2 + length));
    // Begins like an MP3 with an ID3 tag, but only zero bytes follow and no sound frame. The count
    // given to std::string is needed because a literal would end at its first zero byte.
    content.Write("Music/hollow.mp3", "ID3" + std::string(300, '\0'));
    CLintReport report;
    ASSERT_TRUE(CContentLint::Run(content.Dir(), report));
    // A set, so several findings about one file count once and their order does not matter.
    // Findings of other kinds are passed over.
    std::set<std::string> files;
    for (const sLintIssue& issue : report.Issues())
        if (issue.kind == "picture-unreadable" || issue.kind == "sound-unreadable")
            files.insert(issue.file);
    EXPECT_EQ(files, (std::set<std::string>{"Music/hollow.mp3", "UIImage/noise.jpg"})) << Dump(report);
}

} // namespace
