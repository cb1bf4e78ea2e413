/*
 * Turns sprite sheet JSON into frames found by name. A sheet's text is first parsed and checked in
 * full into a SpriteSheetData, then its frames are tested against the texture's size, and only
 * after that do the two maps change, so a refused sheet leaves both as they were. m_frames holds
 * the frames and m_sheets the names each sheet brought in; when sheets share a name, the sheet
 * field of the stored frame settles which one owns it.
 */
#include "engine/io/SpriteFrameCache.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"

#include "engine/io/JsonDocument.h"

#include <algorithm>

#include <cmath>

namespace eng
{

namespace
{

// Larger than any texture a backend can hold, small enough to stay exact in a float.
constexpr double kMaxCoordinate = 65536;

// An absent key gives the fallback and fails only when required. A key that is present must hold a
// finite number within ±65536, even if optional; otherwise `out` is not written, so callers must
// stop at the first false.
bool ReadNumber(const JsonValue& object, const char* key, bool required, double fallback, double& out)
{
    const JsonValue* it = object.Find(key);
    if (!it)
    {
        out = fallback;
        return !required;
    }
    if (!it->IsNumber())
        return false;
    double v = it->AsDouble();
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
        return false;
    out = v;
    return true;
}

bool IsWhole(double v)
{
    return std::floor(v) == v;
}

bool ReadFrame(const std::string& name, const JsonValue& json, SpriteFrame& frame)
{
    if (!json.IsObject())
        return false;
    double x, y, w, h, offX, offY, srcW, srcH;
    if (!ReadNumber(json, "x", true, 0, x) || !ReadNumber(json, "y", true, 0, y) ||
        !ReadNumber(json, "w", true, 0, w) || !ReadNumber(json, "h", true, 0, h))
        return false;
    // An origin of 0 is accepted but a zero width or height is not. The offsets and source sizes
    // read next may be fractional.
    if (!IsWhole(x) || !IsWhole(y) || !IsWhole(w) || !IsWhole(h) || x < 0 || y < 0 || w <= 0 || h <= 0)
        return false;
    if (!ReadNumber(json, "offsetX", false, 0, offX) || !ReadNumber(json, "offsetY", false, 0, offY) ||
        !ReadNumber(json, "sourceW", false, w, srcW) || !ReadNumber(json, "sourceH", false, h, srcH))
        return false;
    if (srcW <= 0 || srcH <= 0)
        return false;
    bool rotated = false;
    const JsonValue* it = json.Find("rotated");
    if (it)
    {
        if (!it->IsBoolean())
            return false;
        rotated = it->AsBool();
    }
    frame.name = name;
    frame.rect =
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    frame.rotated = rotated;
    frame.offset = Vec2(static_cast<float>(offX), static_cast<float>(offY));
    frame.sourceSize = Size(static_cast<float>(srcW), static_cast<float>(srcH));
    return true;
}

// A rotated frame swaps its sides: a 30 × 50 frame at x 100 needs a texture 150 pixels wide when
// rotated, 130 when upright. Touching the far edge still fits.
bool FitsTexture(const SpriteFrame& frame, const Texture& texture)
{
    float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= static_cast<float>(texture.GetPixelWidth()) &&
           frame.rect.origin.y + h <= static_cast<float>(texture.GetPixelHeight());
}

// Keeps the slash, so "ui/board.plist" gives "ui/" and a file name can be appended directly.
std::string FolderOf(const std::string& file)
{
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

bool ParseSpriteSheet(const std::string& text, SpriteSheetData& out)
{
    out = SpriteSheetData();
    JsonDocument document;
    // Root() is null until Parse succeeds, so Parse must be tested first.
    if (!document.Parse(text) || !document.Root()->IsObject())
        return false;
    const JsonValue& json = *document.Root();
    SpriteSheetData data;
    const JsonValue* texture = json.Find("texture");
    if (texture)
    {
        if (!texture->IsString())
            return false;
        data.texture.assign(texture->AsString());
    }
    const JsonValue* frames = json.Find("frames");
    if (!frames || !frames->IsObject())
        return false;
    // Frames by name in name order, the last of a repeated name winning, as sheets always read.
    std::vector<const JsonValue*> members;
    members.reserve(frames->Size());
    // Find returns the last member of a repeated name, so comparing addresses keeps that one: of
    // "a", "b", "a" the first "a" is skipped, and its contents are never checked.
    for (const JsonValue& member : *frames)
        if (frames->Find(member.Key()) == &member)
            members.push_back(&member);
    std::sort(members.begin(), members.end(),
              [](const JsonValue* a, const JsonValue* b) { return a->Key() < b->Key(); });
    data.frames.reserve(members.size());
    for (const JsonValue* member : members)
    {
        if (member->Key().empty())
            return false;
        SpriteFrame frame;
        if (!ReadFrame(std::string(member->Key()), *member, frame))
            return false;
        data.frames.push_back(std::move(frame));
    }
    out = std::move(data);
    return true;
}

SpriteFrameCache& SpriteFrameCache::Get()
{
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache()
{
    Director::Get().AddResetHook([this] { Clear(); });
}

// Reports its failures itself, where the overloads that take a texture just return false.
bool SpriteFrameCache::AddSheet(const std::string& sheetFile)
{
    std::string text;
    SpriteSheetData data;
    if (!FileSystem::Get().ReadFile(sheetFile, text))
    {
        ErrorReport::ReportUnread(sheetFile);
        return false;
    }
    if (!ParseSpriteSheet(text, data))
    {
        ErrorReport::ReportDamaged(sheetFile, "not a sprite sheet this engine reads");
        return false;
    }
    std::string textureName = data.texture;
    if (textureName.empty())
    {
        // "X.plist" goes with "X.png" when the sheet does not say.
        size_t dot = sheetFile.find_last_of('.');
        textureName = (dot == std::string::npos ? sheetFile : sheetFile.substr(0, dot)) + ".png";
    }
    else
    {
        // For "ui/board.plist" naming "board.png", "ui/board.png" is used if it exists, otherwise
        // the name as written. The string chosen here also becomes the texture's cache key.
        std::string folder = FolderOf(sheetFile);
        if (!folder.empty() && textureName[0] != '/' && FileSystem::Get().Exists(folder + textureName))
            textureName = folder + textureName;
    }
    Ptr<Texture> texture = TextureCache::Get().AddImage(textureName);
    if (!texture)
        return false; // the picture is reported by the texture cache
    // When the frames are refused, the texture just loaded stays in TextureCache.
    if (!AddFrames(data, sheetFile, texture))
    {
        ErrorReport::ReportDamaged(sheetFile, "a frame lies outside its picture \"" + textureName + "\"");
        return false;
    }
    return true;
}

bool SpriteFrameCache::AddSheet(const std::string& sheetFile, Texture* texture)
{
    std::string text;
    if (!FileSystem::Get().ReadFile(sheetFile, text))
        return false;
    return AddSheetText(text, sheetFile, texture);
}

bool SpriteFrameCache::AddSheetText(const std::string& json, const std::string& sheetFile, Texture* texture)
{
    SpriteSheetData data;
    // AddFrames dereferences the texture unchecked, so null has to be stopped here.
    if (texture == nullptr || !ParseSpriteSheet(json, data))
        return false;
    return AddFrames(data, sheetFile, texture);
}

bool SpriteFrameCache::AddFrames(SpriteSheetData& data, const std::string& sheetFile, Texture* texture)
{
    // Every frame is tested before RemoveSheet runs, so one bad frame in a reloaded sheet keeps
    // the old frames.
    for (const auto& frame : data.frames)
        if (!FitsTexture(frame, *texture))
            return false;
    RemoveSheet(sheetFile); // reloading a sheet drops the frames it no longer has
    // Taken after RemoveSheet, which erases this entry and would leave the reference dangling.
    std::vector<std::string>& names = m_sheets[sheetFile];
    for (auto& frame : data.frames)
    {
        frame.sheet = sheetFile;
        frame.texture = texture;
        // The name is copied before the next line moves the frame away. A frame of that name from
        // another sheet is overwritten and belongs to this sheet from then on.
        names.push_back(frame.name);
        m_frames[frame.name] = std::move(frame);
    }
    return true;
}

// m_sheets is not touched, so a frame added with an empty sheet field survives the removal of the
// sheet whose frame it replaced.
void SpriteFrameCache::AddFrame(const SpriteFrame& frame)
{
    m_frames[frame.name] = frame;
}

const SpriteFrame* SpriteFrameCache::Find(const std::string& frameName) const
{
    auto it = m_frames.find(frameName);
    return it == m_frames.end() ? nullptr : &it->second;
}

void SpriteFrameCache::RemoveSheet(const std::string& sheetFile)
{
    auto sheet = m_sheets.find(sheetFile);
    if (sheet == m_sheets.end())
        return;
    for (const auto& name : sheet->second)
    {
        // If sheets A and B both list "x" and B was added last, the stored frame names B, so
        // removing A leaves it. The name may also be gone already through RemoveFrame.
        auto it = m_frames.find(name);
        if (it != m_frames.end() && it->second.sheet == sheetFile)
            m_frames.erase(it);
    }
    m_sheets.erase(sheet);
}

// The name stays in its sheet's list, so the sheet still counts as loaded even with its last frame
// removed.
void SpriteFrameCache::RemoveFrame(const std::string& frameName)
{
    m_frames.erase(frameName);
}

void SpriteFrameCache::Clear()
{
    m_frames.clear();
    m_sheets.clear();
}

} // namespace eng
