/*
 * Saves recorded fights as JSON, reads them back with strict checks, and tells where a replayed
 * fight departs from its recording. An sReplay goes out through ReplayToJson and WriteReplayFile
 * and comes back through ReadReplayFile and ReplayFromJson, which hand the inputs, events and end
 * state to small readers. Those report failure by returning false, and the public readers add a
 * message. DescribeReplayDifference then compares the events and the end state, while ContentHash
 * and PayloadHash reduce content files and event data to short values that can be compared. The
 * writer and the reader must agree on every key and type name.
 */
#include "app/Replay.h"

#include "core/EventDefine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#ifndef SN_BUILD_VERSION
// Used when the build does not define a version, so BuildVersion always has text to return.
#define SN_BUILD_VERSION "unknown"
#endif

namespace
{

using nlohmann::json;

// These names are stored in the recordings, and TypeFromName matches against them too. Changing
// one makes recordings that use the old name unreadable.
const char* TypeName(sReplayInput::eType type)
{
    switch (type)
    {
    case sReplayInput::eType::Began:
        return "began";
    case sReplayInput::eType::Moved:
        return "moved";
    case sReplayInput::eType::Ended:
        return "ended";
    case sReplayInput::eType::Cancelled:
        return "cancelled";
    case sReplayInput::eType::Key:
        return "key";
    case sReplayInput::eType::Fight:
        return "fight";
    }
    // Reached only by a value outside the enum. TypeFromName does not accept "?", so such an input
    // could be written but not read back.
    return "?";
}

bool TypeFromName(const std::string& name, sReplayInput::eType& out)
{
    // A new input type has to be added here as well as in TypeName, or it would be written to a
    // file and then refused on reading.
    static const sReplayInput::eType kAll[] = {sReplayInput::eType::Began, sReplayInput::eType::Moved,
                                               sReplayInput::eType::Ended, sReplayInput::eType::Cancelled,
                                               sReplayInput::eType::Key,   sReplayInput::eType::Fight};
    for (sReplayInput::eType type : kAll)
        if (name == TypeName(type))
        {
            out = type;
            return true;
        }
    return false;
}

// Returns the text with its surrounding quotes and with special characters escaped. The replace
// handler puts a substitute character in place of invalid UTF-8, where the library's default would
// throw.
std::string Quote(const std::string& text)
{
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The padding and lower case are what ReadEvent demands: 0xAB becomes "000000ab".
std::string Hex32(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08" PRIx32, value);
    return buffer;
}

// Nine significant digits are enough to bring a 32-bit float back exactly, so a touch point
// survives saving and loading. For example, 0.1f is written as 0.100000001.
std::string Float(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// Typed reads that fail instead of throwing.
bool Int(const json& object, const char* key, long long& out)
{
    auto it = object.find(key);
    // Text such as "3" and a number written as 3.0 are both refused, since the parser does not
    // store either as an integer.
    if (it == object.end() || !it->is_number_integer())
        return false;
    out = it->get<long long>();
    return true;
}

bool Int(const json& object, const char* key, int& out, long long low, long long high)
{
    long long value = 0;
    // The range is checked on the wide value, before the cast to int could change it. On failure
    // `out` keeps its old value.
    if (!Int(object, key, value) || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Leaves `out` alone when the key is missing or not text, which lets an optional field keep its
// default.
bool Text(const json& object, const char* key, std::string& out)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

bool Number(const json& object, const char* key, float& out)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return false;
    // Read as a double first, so that a value too large for a float, such as 1e39, is still seen
    // at its true size by the check below. Whole numbers are accepted too.
    const double value = it->get<double>();
    // A point must stay a finite float, or it could not be written back.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    out = static_cast<float>(value);
    return true;
}

// Reads the frame and type first, because the type decides which other fields must be present. On
// failure `out` may be partly filled, and the caller throws it away.
bool ReadInput(const json& item, sReplayInput& out, std::string& error)
{
    long long frame = 0;
    std::string type;
    // The order counts: `type` must have been read before TypeFromName looks it up, and that call
    // fills in out.type for the switch below.
    if (!item.is_object() || !Int(item, "frame", frame) || frame < 0 || !Text(item, "type", type) ||
        !TypeFromName(type, out.type))
    {
        error = "an input needs a frame and a known type";
        return false;
    }
    out.frame = static_cast<uint64_t>(frame);
    switch (out.type)
    {
    case sReplayInput::eType::Key:
        if (!Int(item, "code", out.keyCode, INT32_MIN, INT32_MAX))
        {
            error = "a key input needs its code";
            return false;
        }
        return true;
    case sReplayInput::eType::Fight:
        if (!Int(item, "fight", out.fight, 1, INT32_MAX) ||
            !Int(item, "progress", out.progress, 0, INT32_MAX))
        {
            error = "a fight input needs its fight and progress";
            return false;
        }
        return true;
    // The four touch types share these fields.
    default:
        if (!Int(item, "touch", out.touchId, INT32_MIN, INT32_MAX) || !Number(item, "x", out.x) ||
            !Number(item, "y", out.y))
        {
            error = "a touch input needs its touch id and point";
            return false;
        }
        return true;
    }
}

bool ReadEvent(const json& item, sReplayEvent& out)
{
    // The size is tested before any element is looked at, because indexing past the end of a const
    // array is undefined.
    if (!item.is_array() || item.size() != 4 || !item[0].is_number_unsigned() ||
        !item[1].is_number_unsigned() || !item[2].is_number_unsigned() || !item[3].is_string())
        return false;
    const uint64_t id = item[1].get<uint64_t>();
    const uint64_t src = item[2].get<uint64_t>();
    const std::string hash = item[3].get<std::string>();
    // These limits make the conversions below exact. Eight hex digits reach at most ffffffff,
    // which fits 32 bits, and with only such digits left stoul has no reason to throw.
    if (id > 0xFFFF || src > 0xFFFFFFFFu || hash.size() != 8 ||
        hash.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    out.frame = item[0].get<uint64_t>();
    out.id = static_cast<unsigned short>(id);
    out.srcId = static_cast<unsigned int>(src);
    out.hash = static_cast<uint32_t>(std::stoul(hash, nullptr, 16));
    return true;
}

bool ReadEnd(const json& item, sReplayEnd& out)
{
    if (!item.is_object() || !Text(item, "result", out.result) ||
        !Int(item, "score", out.score, INT32_MIN, INT32_MAX) ||
        !Int(item, "steps_used", out.stepsUsed, INT32_MIN, INT32_MAX) ||
        !Int(item, "steps_limit", out.stepsLimit, INT32_MIN, INT32_MAX))
        return false;
    auto board = item.find("board");
    if (board == item.end() || !board->is_array())
        return false;
    // Rows are appended below, so anything already in the list has to go first.
    out.board.clear();
    for (const json& row : *board)
    {
        if (!row.is_string())
            return false;
        out.board.push_back(row.get<std::string>());
    }
    return true;
}

std::string DescribeEvent(const sReplayEvent& e)
{
    return "frame " + std::to_string(e.frame) + " " + FightEventName(e.id) + " src " +
           std::to_string(e.srcId) + " payload " + Hex32(e.hash);
}

// Lists the events around `index` and marks that one with ">". For index 5 of 10 it covers 2 to 7,
// which is three before and two after.
std::string Neighbours(const std::vector<sReplayEvent>& events, size_t index)
{
    std::string out;
    // The indexes are unsigned, so without this test index 1 minus 3 would wrap round to a huge
    // number.
    const size_t from = index >= 3 ? index - 3 : 0;
    for (size_t i = from; i < std::min(events.size(), index + 3); ++i)
        out += (out.empty() ? "" : ", ") + std::string(i == index ? ">" : "") + FightEventName(events[i].id);
    return out;
}

} // namespace

// The frame counts as well, so the same event with the same payload one frame later is a
// difference.
bool operator==(const sReplayEvent& a, const sReplayEvent& b)
{
    return a.frame == b.frame && a.id == b.id && a.srcId == b.srcId && a.hash == b.hash;
}

// Writes the text by hand, with one input or event to a line. Free text must go through Quote and
// coordinates through Float, or the result might not parse or might lose precision.
std::string ReplayToJson(const sReplay& r)
{
    std::ostringstream out;
    out << "{\n";
    out << "  \"format\": " << sReplay::kFormat << ",\n";
    out << "  \"build\": " << Quote(r.build) << ",\n";
    out << "  \"content_hash\": " << Quote(r.contentHash) << ",\n";
    out << "  \"seed\": " << r.seed << ",\n";
    out << "  \"fight\": " << r.fight << ",\n";
    out << "  \"progress\": " << r.progress << ",\n";
    out << "  \"instant\": " << (r.instant ? "true" : "false") << ",\n";
    out << "  \"settle\": " << (r.settle ? "true" : "false") << ",\n";
    out << "  \"design\": [" << r.designWidth << ", " << r.designHeight << "],\n";
    out << "  \"bot\": " << Quote(r.bot) << ",\n";
    out << "  \"bot_seed\": " << r.botSeed << ",\n";
    out << "  \"frames\": " << r.frames << ",\n";
    out << "  \"input\": [";
    for (size_t i = 0; i < r.input.size(); ++i)
    {
        const sReplayInput& in = r.input[i];
        // The separator goes before each item, so the first gets only a line break and no comma is
        // left after the last.
        out << (i ? ",\n" : "\n") << "    {\"frame\": " << in.frame << ", \"type\": \"" << TypeName(in.type)
            << "\"";
        if (in.type == sReplayInput::eType::Key)
            out << ", \"code\": " << in.keyCode;
        else if (in.type == sReplayInput::eType::Fight)
            out << ", \"fight\": " << in.fight << ", \"progress\": " << in.progress;
        else
            out << ", \"touch\": " << in.touchId << ", \"x\": " << Float(in.x) << ", \"y\": " << Float(in.y);
        out << "}";
    }
    // An empty list closes on the same line as "[]".
    out << (r.input.empty() ? "],\n" : "\n  ],\n");
    out << "  \"end\": {\"result\": " << Quote(r.end.result) << ", \"score\": " << r.end.score
        << ", \"steps_used\": " << r.end.stepsUsed << ", \"steps_limit\": " << r.end.stepsLimit
        << ", \"board\": [";
    for (size_t i = 0; i < r.end.board.size(); ++i)
        out << (i ? ", " : "") << Quote(r.end.board[i]);
    out << "]},\n";
    out << "  \"events\": [";
    for (size_t i = 0; i < r.events.size(); ++i)
    {
        const sReplayEvent& e = r.events[i];
        out << (i ? ",\n" : "\n") << "    [" << e.frame << ", " << e.id << ", " << e.srcId << ", \""
            << Hex32(e.hash) << "\"]";
    }
    out << (r.events.empty() ? "]\n" : "\n  ]\n");
    out << "}\n";
    return out.str();
}

// Checks the parts in turn and stops at the first that is wrong, with `error` saying which.
// Everything is collected in a local replay, so `out` is unchanged unless the whole text is
// accepted.
bool ReplayFromJson(const std::string& text, sReplay& out, std::string& error)
{
    // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
    // test catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    long long format = 0;
    // The format is checked before the other fields, so a recording of another format is reported
    // as such and not as an incomplete header.
    if (!Int(root, "format", format) || format != sReplay::kFormat)
    {
        error = "not a replay of format " + std::to_string(sReplay::kFormat);
        return false;
    }
    sReplay r;
    long long frames = 0;
    auto design = root.find("design");
    auto instant = root.find("instant");
    if (!Text(root, "build", r.build) || !Text(root, "content_hash", r.contentHash) ||
        !Int(root, "seed", r.seed) || !Int(root, "fight", r.fight, 1, INT32_MAX) ||
        !Int(root, "progress", r.progress, 0, INT32_MAX) || instant == root.end() || !instant->is_boolean() ||
        !Int(root, "frames", frames) || frames < 0)
    {
        error = "the header (build, content_hash, seed, fight, progress, instant, frames) is incomplete";
        return false;
    }
    r.instant = instant->get<bool>();
    // This key may be absent, and the default then stands. If it is present it must be a boolean.
    if (auto settle = root.find("settle"); settle != root.end())
    {
        if (!settle->is_boolean())
        {
            error = "settle wants true or false";
            return false;
        }
        r.settle = settle->get<bool>();
    }
    r.frames = static_cast<uint64_t>(frames);
    // The tests run from the outside in, so each element is known to exist and to be an integer
    // before it is read. Sides from 1 to 100000 also fit the int casts below.
    if (design == root.end() || !design->is_array() || design->size() != 2 ||
        !(*design)[0].is_number_integer() || !(*design)[1].is_number_integer() ||
        (*design)[0].get<long long>() <= 0 || (*design)[1].get<long long>() <= 0 ||
        (*design)[0].get<long long>() > 100000 || (*design)[1].get<long long>() > 100000)
    {
        error = "design wants [width, height]";
        return false;
    }
    r.designWidth = static_cast<int>((*design)[0].get<long long>());
    r.designHeight = static_cast<int>((*design)[1].get<long long>());
    // The results are ignored on purpose: the bot and its seed are optional, and a missing or
    // mistyped one leaves the default.
    Text(root, "bot", r.bot);
    Int(root, "bot_seed", r.botSeed);

    auto input = root.find("input");
    if (input == root.end() || !input->is_array())
    {
        error = "input wants a list";
        return false;
    }
    uint64_t lastFrame = 0;
    for (const json& item : *input)
    {
        sReplayInput in;
        if (!ReadInput(item, in, error))
            return false;
        // Several inputs may share a frame, so 5, 5, 7 passes while 7, 5 does not. With 100 frames
        // run, 99 is the last frame allowed.
        if (in.frame < lastFrame || in.frame >= r.frames)
        {
            error = "input frames must rise and lie within the frames run";
            return false;
        }
        lastFrame = in.frame;
        r.input.push_back(in);
    }
    auto end = root.find("end");
    if (end == root.end() || !ReadEnd(*end, r.end))
    {
        error = "end wants result, score, steps_used, steps_limit and board";
        return false;
    }
    auto events = root.find("events");
    if (events == root.end() || !events->is_array())
    {
        error = "events wants a list";
        return false;
    }
    r.events.reserve(events->size());
    for (const json& item : *events)
    {
        sReplayEvent e;
        if (!ReadEvent(item, e))
        {
            error = "an event wants [frame, id, source id, \"8 hex digits\"]";
            return false;
        }
        r.events.push_back(e);
    }
    // Reached only after every check has passed.
    out = std::move(r);
    return true;
}

bool WriteReplayFile(const std::string& path, const sReplay& replay, std::string& error)
{
    // An existing file is emptied as soon as it is opened. Binary mode keeps the line breaks as
    // written on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    file << ReplayToJson(replay);
    // Closing flushes what is still buffered, so a write that fails late, on a full disk for
    // instance, shows up in the test that follows.
    file.close();
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadReplayFile(const std::string& path, sReplay& out, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file adds nothing to `text`, and the parser then refuses it as not a JSON object.
    text << file.rdbuf();
    if (!ReplayFromJson(text.str(), out, error))
    {
        // ReplayFromJson does not know the path, so it is put in front of the message here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Returns a description of the first difference found, or empty text when there is none. Events
// come before the end state, because the earliest event that differs lies closest to where the two
// runs parted.
std::string DescribeReplayDifference(const sReplay& expected, const std::vector<sReplayEvent>& events,
                                     const sReplayEnd& end)
{
    const size_t common = std::min(expected.events.size(), events.size());
    for (size_t i = 0; i < common; ++i)
        if (expected.events[i] != events[i])
            return "event " + std::to_string(i) + " differs: recorded " + DescribeEvent(expected.events[i]) +
                   ", replayed " + DescribeEvent(events[i]) +
                   " (recorded around it: " + Neighbours(expected.events, i) +
                   "; replayed: " + Neighbours(events, i) + ")";
    // Here the shared part is equal and one list simply goes on. With 10 recorded and 12 replayed,
    // `common` is 10 and event 10 is named as extra.
    if (expected.events.size() != events.size())
    {
        const bool longer = events.size() > expected.events.size();
        const sReplayEvent& first = longer ? events[common] : expected.events[common];
        return "event " + std::to_string(common) +
               (longer ? " is extra in the replay: " : " is missing in the replay: ") + DescribeEvent(first) +
               " (" + std::to_string(expected.events.size()) + " recorded, " + std::to_string(events.size()) +
               " replayed)";
    }
    const sReplayEnd& want = expected.end;
    if (want.result != end.result)
        return "the result differs: recorded " + want.result + ", replayed " + end.result;
    if (want.score != end.score)
        return "the score differs: recorded " + std::to_string(want.score) + ", replayed " +
               std::to_string(end.score);
    if (want.stepsUsed != end.stepsUsed || want.stepsLimit != end.stepsLimit)
        return "the steps differ: recorded " + std::to_string(want.stepsUsed) + "/" +
               std::to_string(want.stepsLimit) + ", replayed " + std::to_string(end.stepsUsed) + "/" +
               std::to_string(end.stepsLimit);
    if (want.board != end.board)
    {
        // The loop runs to the longer of the two boards, with empty text standing in for a row
        // that one side lacks, so neither list is read past its end.
        for (size_t row = 0; row < std::max(want.board.size(), end.board.size()); ++row)
        {
            const std::string a = row < want.board.size() ? want.board[row] : "";
            const std::string b = row < end.board.size() ? end.board[row] : "";
            if (a != b)
                return "the board differs in row " + std::to_string(row) + " from the top: recorded \"" + a +
                       "\", replayed \"" + b + "\"";
        }
    }
    return {};
}

// Hashes the relative names, sizes and bytes of the regular files below `dir`, so the place of the
// folder itself does not count. Empty text means that the folder or one of its files could not be
// read. Directories without files leave no trace in the result.
std::string ContentHash(const std::string& dir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return {};
    std::vector<std::pair<std::string, fs::path>> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.emplace_back(fs::relative(it->path(), dir, ec).generic_string(), it->path());
    if (ec)
        return {};
    // A directory is walked in no particular order, and the hash depends on order. Sorting by
    // relative name gives the same files the same result each time.
    std::sort(files.begin(), files.end());
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](const char* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
        {
            // The cast stops bytes of 0x80 and above from being sign-extended where char is
            // signed, which would flip the upper bits of the hash as well.
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 1099511628211ULL;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& [name, path] : files)
    {
        // The name, a terminator and the size first, so moving bytes between files changes the hash.
        mix(name.c_str(), name.size() + 1);
        const uint64_t size = static_cast<uint64_t>(fs::file_size(path, ec));
        if (ec)
            return {};
        // Feeds the size as eight bytes, lowest first, whatever the byte order of the machine. A
        // size of 258 goes in as 2, 1 and six zeros.
        for (int shift = 0; shift < 64; shift += 8)
        {
            const char byte = static_cast<char>((size >> shift) & 0xFF);
            mix(&byte, 1);
        }
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return {};
        // The last read usually comes up short and ends the loop, so gcount tells how much of the
        // buffer is new. A file of 70000 bytes is mixed as 65536 and then 4464.
        while (in)
        {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            mix(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016" PRIx64, hash);
    return text;
}

const char* BuildVersion()
{
    return SN_BUILD_VERSION;
}

// A 32-bit FNV-1a over the payload. Null data or a length of zero or less gives the starting
// value, so an event without a payload still has a fixed hash, written as 811c9dc5.
uint32_t PayloadHash(const char* data, int length)
{
    uint32_t hash = 2166136261u;
    for (int i = 0; data && i < length; ++i)
    {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 16777619u;
    }
    return hash;
}

// These labels appear only in the difference messages. Recordings store the numeric id, so a label
// can change without affecting saved files.
std::string FightEventName(unsigned short id)
{
    switch (id)
    {
    case EVENT_FIGHT_OPERATION_START:
        return "OPERATION_START";
    case EVENT_FIGHT_ELEMENT_DIED:
        return "ELEMENT_DIED";
    case EVENT_FIGHT_FROZEN_CLEARED:
        return "FROZEN_CLEARED";
    case EVENT_FIGHT_BUFF_ACTIVE:
        return "BUFF_ACTIVE";
    case EVENT_FIGHT_COMBO_ACTIVE:
        return "COMBO_ACTIVE";
    case EVENT_FIGHT_SWAP_DONE:
        return "SWAP_DONE";
    case EVENT_FIGHT_CONDITION_CHANGED:
        return "CONDITION_CHANGED";
    case EVENT_FIGHT_ELEMENT_ELIMINATED:
        return "ELEMENT_ELIMINATED";
    case EVENT_FIGHT_TOOL_USED:
        return "TOOL_USED";
    case EVENT_FIGHT_LOOP_END:
        return "LOOP_END";
    case EVENT_FIGHT_INPUT_OPEN:
        return "INPUT_OPEN";
    case EVENT_FIGHT_INPUT_CLOSE:
        return "INPUT_CLOSE";
    case EVENT_FIGHT_GIFT_OPENED:
        return "GIFT_OPENED";
    case EVENT_FIGHT_LEVEL_START:
        return "LEVEL_START";
    case EVENT_FIGHT_HP_CUT:
        return "HP_CUT";
    case EVENT_FIGHT_PAUSE:
        return "PAUSE";
    case EVENT_FIGHT_TIME_UP:
        return "TIME_UP";
    case EVENT_FIGHT_PLUGIN_LAUNCH:
        return "PLUGIN_LAUNCH";
    case EVENT_FIGHT_PLUGIN_END:
        return "PLUGIN_END";
    case EVENT_FIGHT_GUIDE_DONE:
        return "GUIDE_DONE";
    default:
        // An id without a label still gives readable text: 900 would become "event 900" if no case
        // above matched it.
        return "event " + std::to_string(id);
    }
}
