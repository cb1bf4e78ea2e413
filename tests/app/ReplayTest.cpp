/*
 * Checks that a recorded game survives being written as JSON and read back, both as a string and
 * through a file, and that damaged text is refused with a reason. It also checks how a replayed
 * run is compared with its recording, and the hash that identifies a content directory. The replay
 * tests start from the one recording built by Sample and either compare it field by field or
 * change one thing in it and look at the outcome. The tests that write files work in the temporary
 * directory and remove their files at the end.
 */
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

sReplay Sample()
{
    sReplay r;
    r.build = "0.1 (test)";
    r.contentHash = "fnv1a64:0123456789abcdef";
    // Negative, so the sign has to survive the text as well.
    r.seed = -42;
    r.fight = 3;
    r.progress = 2;
    r.instant = false;
    r.settle = true;
    r.designWidth = 640;
    r.designHeight = 1136;
    // The quotes inside the name have to be escaped by the writer and restored by the reader.
    r.bot = "greedy \"quoted\"";
    r.botSeed = 9;
    r.frames = 500;
    using T = sReplayInput::eType;
    // One input of each type, in rising frame order and below the 500 frames run, as the reader
    // demands. The touch points include 0.1f, 1135.987654f and 1e-7f, which come back unchanged
    // only if enough digits are written.
    r.input = {{188, T::Fight, 0, 0, 0, 0, 3, 2},          {190, T::Began, 1, 0.1f, 1135.987654f, 0, 0, 0},
               {191, T::Moved, 1, 12.5f, -3.25f, 0, 0, 0}, {192, T::Ended, 1, 1e-7f, 640, 0, 0, 0},
               {193, T::Cancelled, 2, 7, 8, 0, 0, 0},      {400, T::Key, 0, 0, 0, 6, 0, 0}};
    // The hash 1 needs its leading zeros in the text, since the reader refuses a hash of seven
    // digits. The first event carries the hash of an empty payload.
    r.events = {{190, 10, 0, PayloadHash(nullptr, 0)}, {191, 19, 2, 0xdeadbeef}, {499, 1, 0, 0x00000001}};
    // The board is listed from the top row down: "o.W" is row 1 in the difference test.
    r.end = {"won", 12345, 17, 25, {"12#", "o.W"}};
    return r;
}

void ExpectSame(const sReplay& a, const sReplay& b)
{
    EXPECT_EQ(a.build, b.build);
    EXPECT_EQ(a.contentHash, b.contentHash);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.fight, b.fight);
    EXPECT_EQ(a.progress, b.progress);
    EXPECT_EQ(a.instant, b.instant);
    EXPECT_EQ(a.settle, b.settle);
    EXPECT_EQ(a.bot, b.bot);
    EXPECT_EQ(a.botSeed, b.botSeed);
    EXPECT_EQ(a.frames, b.frames);
    // On different sizes this leaves the helper before the loop can index past the end of b.input;
    // the calling test itself goes on.
    ASSERT_EQ(a.input.size(), b.input.size());
    for (size_t i = 0; i < a.input.size(); ++i)
    {
        const sReplayInput& x = a.input[i];
        const sReplayInput& y = b.input[i];
        EXPECT_EQ(x.frame, y.frame) << i;
        EXPECT_EQ(x.type, y.type) << i;
        // Which fields are compared depends on the type: a key has its code, a fight input its
        // fight and progress, and a touch its id and point.
        if (x.type == sReplayInput::eType::Key)
            EXPECT_EQ(x.keyCode, y.keyCode);
        else if (x.type == sReplayInput::eType::Fight)
            EXPECT_EQ(std::make_pair(x.fight, x.progress), std::make_pair(y.fight, y.progress));
        else
        {
            // Bit for bit: a point one ulp off can land a touch on another cell.
            EXPECT_EQ(x.touchId, y.touchId) << i;
            EXPECT_EQ(x.x, y.x) << i;
            EXPECT_EQ(x.y, y.y) << i;
        }
    }
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.end.result, b.end.result);
    EXPECT_EQ(a.end.score, b.end.score);
    EXPECT_EQ(a.end.stepsUsed, b.end.stepsUsed);
    EXPECT_EQ(a.end.stepsLimit, b.end.stepsLimit);
    EXPECT_EQ(a.end.board, b.end.board);
}

TEST(ReplayFileTest, EveryFieldSurvivesTheTextExactly)
{
    const sReplay original = Sample();
    sReplay read;
    std::string error;
    ASSERT_TRUE(ReplayFromJson(ReplayToJson(original), read, error)) << error;
    ExpectSame(original, read);

    const fs::path path = fs::temp_directory_path() / "sweetnine-replay-test.json";
    ASSERT_TRUE(WriteReplayFile(path.string(), original, error)) << error;
    sReplay fromFile;
    ASSERT_TRUE(ReadReplayFile(path.string(), fromFile, error)) << error;
    ExpectSame(original, fromFile);
    fs::remove(path);
}

// Recordings from before the settle setting have no field for it: their looks took frames.
TEST(ReplayFileTest, AFileWithoutTheSettleFieldWasRecordedStepped)
{
    // The piece cut out includes the indent, the comma and the line break, so what remains is
    // still valid JSON. The search relies on the writer's exact layout, and the assertion reports
    // it when that changes.
    std::string text = ReplayToJson(Sample());
    const std::string field = "  \"settle\": true,\n";
    const size_t at = text.find(field);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, field.size());
    sReplay read;
    std::string error;
    ASSERT_TRUE(ReplayFromJson(text, read, error)) << error;
    // Sample has settle on, so false can only come from the missing field.
    EXPECT_FALSE(read.settle);
}

TEST(ReplayFileTest, DamagedTextIsRefusedWithAReason)
{
    const std::string good = ReplayToJson(Sample());
    // Changes the first match only. When the searched text is absent, it records a failure and
    // returns the good text, so a case cannot pass by damaging nothing.
    auto replace = [&](const std::string& from, const std::string& to)
    {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The first four are no complete replay; each of the others spoils one value. Frame 100 falls
    // behind the 193 before it, and frame 500 is too late because 500 frames end at 499. 1e300 is
    // beyond the float range, 70000 does not fit an event id of 16 bits, and a hash must be eight
    // lower-case digits. The score 1e3 is refused although it equals 1000.
    const std::string cases[] = {
        "",
        "[]",
        "{\"format\": 1}",
        good.substr(0, good.size() / 2),
        replace("\"format\": 1", "\"format\": 2"),
        replace("\"seed\": -42", "\"seed\": \"7\""),
        replace("\"fight\": 3", "\"fight\": 0"),
        replace("\"design\": [640, 1136]", "\"design\": [640]"),
        replace("\"type\": \"moved\"", "\"type\": \"wiggled\""),
        replace("\"frame\": 400", "\"frame\": 100"), // input frames fall
        replace("\"frame\": 400", "\"frame\": 500"), // after the last frame run
        replace("\"code\": 6", "\"code\": 6.5"),
        replace("\"x\": 12.5", "\"x\": null"),
        replace("\"x\": 12.5", "\"x\": 1e300"), // no float
        replace("\"deadbeef\"", "\"deadbee\""),
        replace("\"deadbeef\"", "\"DEADBEEF\""),
        replace("[191, 19, 2,", "[191, -19, 2,"),
        replace("[191, 19, 2,", "[191, 70000, 2,"),
        replace("\"score\": 12345", "\"score\": 1e3"),
        replace("\"board\": [\"12#\", \"o.W\"]", "\"board\": [12]"),
        replace("\"settle\": true", "\"settle\": 1"),
    };
    for (const std::string& text : cases)
    {
        // Fresh for each case, so a reason left by the one before cannot satisfy the check for a
        // non-empty error.
        sReplay out;
        std::string error;
        EXPECT_FALSE(ReplayFromJson(text, out, error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty());
    }
    sReplay out;
    std::string error;
    EXPECT_FALSE(ReadReplayFile("/nonexistent/replay.json", out, error));
    EXPECT_NE(error.find("/nonexistent/replay.json"), std::string::npos);
}

TEST(ReplayFileTest, TheDifferenceNamesTheFirstEventOrFieldThatMoved)
{
    const sReplay recorded = Sample();
    // Each case changes a copy of the recorded events or end. In the payload case, flipping the
    // lowest bit turns deadbeef into deadbeee, and the description has to show both.
    struct Case
    {
        const char* what;
        void (*change)(std::vector<sReplayEvent>&, sReplayEnd&);
        const char* expected; // a part of the description
    } const cases[] = {
        {"same", [](std::vector<sReplayEvent>&, sReplayEnd&) {}, ""},
        {"payload", [](std::vector<sReplayEvent>& e, sReplayEnd&) { e[1].hash ^= 1; },
         "event 1 differs: recorded frame 191 PLUGIN_LAUNCH src 2 payload deadbeef, replayed frame 191 "
         "PLUGIN_LAUNCH src 2 payload deadbeee"},
        {"frame", [](std::vector<sReplayEvent>& e, sReplayEnd&) { ++e[0].frame; }, "event 0 differs"},
        {"missing", [](std::vector<sReplayEvent>& e, sReplayEnd&) { e.pop_back(); },
         "event 2 is missing in the replay: frame 499 ELEMENT_DIED"},
        {"extra",
         [](std::vector<sReplayEvent>& e, sReplayEnd&) {
             // The recording holds events 0 to 2, so this one is reported as event 3.
             e.push_back({500, 9, 0, 0});
         },
         "event 3 is extra in the replay: frame 500 LOOP_END"},
        {"result", [](std::vector<sReplayEvent>&, sReplayEnd& end) { end.result = "lost"; },
         "the result differs: recorded won, replayed lost"},
        {"score", [](std::vector<sReplayEvent>&, sReplayEnd& end) { end.score = 1; }, "the score differs"},
        {"steps", [](std::vector<sReplayEvent>&, sReplayEnd& end) { end.stepsLimit = 30; },
         "17/25, replayed 17/30"},
        {"board", [](std::vector<sReplayEvent>&, sReplayEnd& end) { end.board[1] = "o1W"; },
         "row 1 from the top: recorded \"o.W\", replayed \"o1W\""},
    };
    for (const Case& c : cases)
    {
        std::vector<sReplayEvent> events = recorded.events;
        sReplayEnd end = recorded.end;
        c.change(events, end);
        const std::string difference = DescribeReplayDifference(recorded, events, end);
        // An empty expectation needs its own check: find with an empty string succeeds on any text
        // and would hide an unwanted difference.
        if (*c.expected == '\0')
            EXPECT_EQ(difference, "") << c.what;
        else
            EXPECT_NE(difference.find(c.expected), std::string::npos) << c.what << ": " << difference;
    }
}

TEST(ReplayFileTest, TheContentHashCoversNamesBytesAndNothingElse)
{
    const fs::path dir = fs::temp_directory_path() / "sweetnine-content-hash-test";
    // Files left by an aborted run would be hashed along with the new ones.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The stream is a temporary, so the file is closed when the statement ends and its bytes are
    // there for the next hash.
    auto write = [&](const std::string& name, const std::string& bytes)
    { std::ofstream(dir / name, std::ios::binary) << bytes; };
    write("b.txt", "two");
    write("sub/a.txt", "one");
    const std::string first = ContentHash(dir.string());
    EXPECT_EQ(first.rfind("fnv1a64:", 0), 0u);
    // Eight characters of prefix and sixteen hex digits for the 64 bits.
    EXPECT_EQ(first.size(), 8u + 16u);

    // Written again in another order: the same.
    fs::remove_all(dir);
    // A directory may be listed in the order its files were created, and that order must not reach
    // the hash.
    fs::create_directories(dir / "sub");
    write("sub/a.txt", "one");
    write("b.txt", "two");
    EXPECT_EQ(ContentHash(dir.string()), first);

    write("b.txt", "twO");
    EXPECT_NE(ContentHash(dir.string()), first);
    // The old bytes come back first, so that the rename is the only change the next hash sees.
    write("b.txt", "two");
    fs::rename(dir / "b.txt", dir / "c.txt");
    EXPECT_NE(ContentHash(dir.string()), first);
    fs::rename(dir / "c.txt", dir / "b.txt");
    // Bytes moved from one file to the next: still a change.
    write("b.txt", "tw");
    write("sub/a.txt", "oneo");
    EXPECT_NE(ContentHash(dir.string()), first);

    // A missing directory gives an empty string, which cannot be mistaken for a hash because a
    // real one has the prefix.
    EXPECT_EQ(ContentHash((dir / "missing").string()), "");
    fs::remove_all(dir);
}

} // namespace
