// The content that is not tables or level maps: the settings file, layouts, armatures, sprite
// sheets, bitmap fonts, pictures and sounds, each read the way the game reads it.
#include "config/CIniReader.h"
#include "engine/anim/ArmatureData.h"
#include "engine/io/BitmapFont.h"
#include "engine/io/ImageSize.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/Widget.h"
#include "lint/LintChecks.h"
#include "lint/LintDecode.h"
#include "lint/LintReport.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A file that cannot be opened gives an empty string, which the callers then report as unreadable.
// Binary mode keeps picture and sound bytes unchanged on Windows.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values, and plain char can be signed, so each byte
    // goes through unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every file of the content folder by extension, paths relative to the folder, sorted.
std::map<std::string, std::vector<std::string>> FilesByExtension(const std::string& contentDir)
{
    std::map<std::string, std::vector<std::string>> files;
    // With an error code the walk ends at a folder it cannot read instead of throwing. The keys
    // are lower case, so "A.PNG" is filed under ".png" while its path keeps its spelling.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files[Lower(it->path().extension().string())].push_back(
                fs::relative(it->path(), contentDir, ec).generic_string());
    // The order of a directory walk is unspecified; sorting keeps the findings in the same order
    // on every run.
    for (auto& entry : files)
        std::sort(entry.second.begin(), entry.second.end());
    return files;
}

// The settings the code reads, and whether each is a number.
const std::map<std::string, std::map<std::string, bool>>& KnownSettings()
{
    // A setting the code starts to read has to be added here too, or LintSettings warns about it
    // as unknown. With false the value may be any text, as for SYSTEM_VERSION.
    static const std::map<std::string, std::map<std::string, bool>> known = {
        {"SYSTEM",
         {{"SYSTEM_POWER_MAXNUM", true},
          {"SYSTEM_POWER_TIME", true},
          {"SYSTEM_SDK_HAVE", true},
          {"SYSTEM_VERSION", false},
          {"SERVER_IP_PRIVACY", false},
          {"WAYSTAR_PRICE", true}}},
        {"FIGHTSCENE",
         {{"FIGHTSCENE_LEVEL_WATINGTIME", true},
          {"FIGHTSCENE_FUBEN_WATINGTIME", true},
          {"FIGHTSCENE_REVIVE_ZUANSHINUM", true},
          {"FIGHTSCENE_FUBEN_LASDIMONDNUM", true},
          {"FIGHTSCENE_FUBEN_LASDHIGHTGIFT", true},
          {"FIGHTSCENE_FUBEN_LASDHIMOREHIGHT", true},
          {"FIGHTSCENE_FUBENKAYNUM", true}}},
        {"LOTTERY", {{"LOTTERY_JINBI", true}, {"LOTTERY_ZUANSHI", true}, {"LOTTERY_ZUANSHI_SHI", true}}},
    };
    return known;
}

// Goes through the keys the file holds and looks each one up in KnownSettings, so a known key that
// the file leaves out gives no finding.
void LintSettings(const std::string& contentDir, CLintReport& report)
{
    const std::string file = "scp/config.ini";
    const std::string text = ReadAll(fs::path(contentDir) / file);
    CIniReader ini;
    // Empty text stands for a missing file as well as an empty one. Either way there is one
    // finding and nothing further to check.
    if (text.empty() || !ini.ReadText(text.data(), static_cast<int>(text.size())))
    {
        report.Error("settings-unreadable", file, "", "the settings file is missing or cannot be read",
                     "restore scp/config.ini");
        return;
    }
    for (const auto& section : ini.GetSections())
    {
        auto known = KnownSettings().find(section.first);
        for (const auto& key : section.second)
        {
            const std::string where = "[" + section.first + "] " + key.first;
            // The end test must come first, because the second half reads through the iterator.
            // The continue below protects the calls to at() in the same way.
            if (known == KnownSettings().end() || known->second.count(key.first) == 0)
            {
                report.Warning("settings-unknown-key", file, where, "no code reads this setting",
                               "check the spelling of the section and key, or remove it");
                continue;
            }
            // The sign is looked at only once the value is known to be a whole number: "abc" is
            // reported as not a number, -1 as negative, and 0 passes.
            if (known->second.at(key.first) && key.second.type != SDataContent::TYPE_INT)
                report.Error("settings-not-a-number", file, where,
                             "the value \"" + key.second.text + "\" is not a whole number: the code's default is used",
                             "write a whole number");
            else if (known->second.at(key.first) && key.second.number < 0)
                report.Error("settings-negative", file, where, "a count, price or time below 0",
                             "write 0 or more");
        }
    }
}

// The names the fight units look up on every fight screen.
void LintLayouts(const std::vector<std::string>& files, const std::string& contentDir, const sLintTables& tables,
                 CLintReport& report)
{
    // Only layouts that a fight row names as its BGSceneFile need the board's widgets; the others
    // just have to parse.
    std::set<std::string> fightScreens;
    for (const sLintRow& row : tables.fights.Records())
        if (!tables.fights.Text(row, "BGSceneFile").empty())
            fightScreens.insert(tables.fights.Text(row, "BGSceneFile"));
    for (const std::string& file : files)
    {
        const std::string text = ReadAll(fs::path(contentDir) / file);
        std::string error;
        eng::Ptr<eng::Widget> root = eng::ParseLayout(text, &error);
        if (!root)
        {
            report.Error("layout-unreadable", file, "", "the layout does not read: " + error,
                         "export the layout again");
            continue;
        }
        // The table gives a bare file name, so the folder is dropped before the comparison.
        if (fightScreens.count(fs::path(file).filename().string()) != 0)
        {
            eng::Widget* panel = eng::FindWidget(root.Get(), "Panel_2");
            // The search starts at the panel, so a "CroodPlan" elsewhere in the layout does not
            // count.
            if (!panel || !eng::FindWidget(panel, "CroodPlan"))
                report.Error("layout-missing-widget", file, "", "a fight screen without \"Panel_2\" holding \"CroodPlan\"",
                             "the board is placed on them: keep both names");
        }
    }
}

void LintArmatures(const std::vector<std::string>& files, const std::string& contentDir, CLintReport& report)
{
    for (const std::string& file : files)
    {
        eng::ArmatureData data;
        // The file name without its extension is handed to the parser as the armature's name.
        if (!eng::ParseArmature(ReadAll(fs::path(contentDir) / file), fs::path(file).stem().string(), data))
            report.Error("armature-unreadable", file, "", "the armature does not read: what uses it stays invisible",
                         "export it again (tools/anim/make_armatures.py)");
    }
}

// A PNG decoded whole, not only its header.
bool DecodesAsPng(const std::string& bytes, std::string& why)
{
    png_image image;
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        why = image.message;
        return false;
    }
    // The format is set after the header is read, because that step fills in the file's own
    // format, and before the buffer is sized, because the size depends on it. RGBA takes 4 bytes a
    // pixel, so a 10 x 5 picture needs 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which matches the buffer. No background colour
    // is needed because alpha is kept, and no colour map because RGBA has none.
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    // The message is part of the image struct, so it is copied out for the caller's report.
    if (!ok)
        why = image.message;
    png_image_free(&image);
    return ok;
}

void LintPictures(const std::map<std::string, std::vector<std::string>>& byExtension, const std::string& contentDir,
                  CLintReport& report)
{
    for (const char* extension : {".png", ".jpg", ".jpeg"})
    {
        auto files = byExtension.find(extension);
        if (files == byExtension.end())
            continue;
        for (const std::string& file : files->second)
        {
            const std::string bytes = ReadAll(fs::path(contentDir) / file);
            int width = 0;
            int height = 0;
            // Stands when the header test fails; the decoders put their own reason in its place.
            std::string why = "neither a PNG nor a JPEG header";
            const bool png = std::strcmp(extension, ".png") == 0;
            // The quick header test runs first and the full decode only after it. The extension
            // picks the decoder, so a JPEG saved as ".png" is reported although it is a proper
            // picture.
            if (!eng::ReadImageSize(bytes, width, height) || (png && !DecodesAsPng(bytes, why)) ||
                (!png && !lintdecode::JpegDecodes(bytes, why)))
                report.Error("picture-unreadable", file, "", "the picture does not decode: " + why,
                             "make it again (tools/art/make_art.py)");
        }
    }
}

void LintSheets(const std::vector<std::string>& files, const std::string& contentDir, CLintReport& report)
{
    for (const std::string& file : files)
    {
        eng::SpriteSheetData sheet;
        if (!eng::ParseSpriteSheet(ReadAll(fs::path(contentDir) / file), sheet))
        {
            report.Error("sheet-unreadable", file, "", "the sprite sheet does not read: its frames stay invisible",
                         "make it again (tools/art/make_art.py)");
            continue;
        }
        const fs::path folder = fs::path(file).parent_path();
        // A sheet that names no picture uses its own name: "ui/a.plist" looks for "ui/a.png". A
        // named picture is also looked up from the sheet's folder.
        const std::string texture = sheet.texture.empty() ? fs::path(file).stem().string() + ".png" : sheet.texture;
        int width = 0;
        int height = 0;
        // Only the size is needed here. Damage further inside the picture is found by
        // LintPictures, which decodes the whole file.
        if (!eng::ReadImageSize(ReadAll(fs::path(contentDir) / folder / texture), width, height))
        {
            report.Error("sheet-texture-missing", file, "", "its picture \"" + texture + "\" is missing or unreadable",
                         "put the picture beside the sheet");
            continue;
        }
        for (const eng::SpriteFrame& frame : sheet.frames)
        {
            // A rotated frame keeps its upright size in the rect but lies on its side in the
            // picture, so width and height swap. A 30 x 50 frame at x 80 in a picture 128 wide
            // ends at 110 upright, but at 130 when rotated, and is reported.
            const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
            const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
            // Ending exactly on the picture's edge is allowed; only going past it counts.
            if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0 || frame.rect.origin.x + w > static_cast<float>(width) ||
                frame.rect.origin.y + h > static_cast<float>(height))
                report.Error("sheet-frame-outside", file, "frame " + frame.name,
                             "the frame reaches outside its " + std::to_string(width) + " x " + std::to_string(height) +
                                 " picture: the whole sheet is refused",
                             "make the sheet and its picture together");
        }
    }
}

void LintFonts(const std::vector<std::string>& files, const std::string& contentDir, CLintReport& report)
{
    for (const std::string& file : files)
    {
        eng::Ptr<eng::BitmapFont> font = eng::BitmapFont::Parse(ReadAll(fs::path(contentDir) / file), file);
        if (!font)
        {
            report.Error("font-unreadable", file, "", "the bitmap font does not read: its labels stay empty",
                         "make it again (tools/art/make_art.py)");
            continue;
        }
        const fs::path folder = fs::path(file).parent_path();
        // A font can spread its glyphs over several pictures, so each page is looked up beside the
        // font and reported by itself.
        for (const std::string& page : font->GetPageFiles())
        {
            int width = 0;
            int height = 0;
            if (!eng::ReadImageSize(ReadAll(fs::path(contentDir) / folder / page), width, height))
                report.Error("font-page-missing", file, "page " + page, "a page picture is missing or unreadable",
                             "put the page beside the font");
        }
    }
}

// A sound's container must be what its name says, with something after the header, and where
// the desktop's mixer is built it must decode whole.
void LintSounds(const std::map<std::string, std::vector<std::string>>& byExtension, const std::string& contentDir,
                CLintReport& report)
{
    for (const char* extension : {".mp3", ".ogg", ".wav"})
    {
        auto files = byExtension.find(extension);
        if (files == byExtension.end())
            continue;
        for (const std::string& file : files->second)
        {
            const std::string bytes = ReadAll(fs::path(contentDir) / file);
            // Read as unsigned, since a signed char holding 0xFF is -1 and would never equal 0xFF
            // below.
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
            bool ok = false;
            // The size test comes first and makes the byte reads valid. An MP3 starts with an ID3
            // tag or directly with a frame, whose first 11 bits are all set: FF FB passes because
            // FB & E0 is E0, while FF 1B gives 0 and fails.
            if (std::strcmp(extension, ".mp3") == 0)
                ok = bytes.size() > 128 && (bytes.compare(0, 3, "ID3") == 0 || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0));
            else if (std::strcmp(extension, ".ogg") == 0)
                ok = bytes.size() > 64 && bytes.compare(0, 4, "OggS") == 0;
            else
                ok = bytes.size() > 44 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
            // The decoder runs only when the header fits, so a file gets one finding at most. It
            // takes the full path, not the bytes already read.
            std::string why;
            if (!ok)
                report.Error("sound-unreadable", file, "", "not a sound of the kind its name says: it stays silent",
                             "make it again (tools/art/make_art.py)");
            else if (!lintdecode::SoundDecodes((fs::path(contentDir) / file).string(), why))
                report.Error("sound-unreadable", file, "", "the sound does not decode: " + why + "; it stays silent",
                             "make it again (tools/art/make_art.py)");
        }
    }
}

} // namespace

// Walks the folder once and shares the result between the checks. The settings file is read from
// its fixed path instead, and only the layouts need the tables, to know which of them are fight
// screens.
void LintAssets(const std::string& contentDir, const sLintTables& tables, CLintReport& report)
{
    const auto byExtension = FilesByExtension(contentDir);
    auto list = [&](const char* extension) -> const std::vector<std::string>&
    {
        // The lambda returns a reference, so the empty list for an extension without files has to
        // outlive the call; a local one would dangle.
        static const std::vector<std::string> none;
        auto it = byExtension.find(extension);
        return it == byExtension.end() ? none : it->second;
    };
    LintSettings(contentDir, report);
    LintLayouts(list(".json"), contentDir, tables, report);
    // The extension is written in lower case because that is how FilesByExtension stores its keys.
    LintArmatures(list(".exportjson"), contentDir, report);
    LintSheets(list(".plist"), contentDir, report);
    LintFonts(list(".fnt"), contentDir, report);
    // Pictures and sounds each cover several extensions, so they get the whole map instead of one
    // list.
    LintPictures(byExtension, contentDir, report);
    LintSounds(byExtension, contentDir, report);
}
