#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/io/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace eng
{

// One picture inside a sheet texture.
struct SpriteFrame
{
    std::string name;
    std::string sheet;    // the sheet file it came from; empty when added by code
    Ptr<Texture> texture; // null only for frames parsed without their texture
    // Top-left corner in texture pixels (y down, as the image is stored) and the frame's
    // upright size. A rotated frame is stored turned 90° clockwise, so in the texture it
    // covers rect.size.height × rect.size.width pixels.
    Rect rect;
    bool rotated = false;
    Vec2 offset;     // centre of the trimmed picture from the centre of the source, points, y up
    Size sourceSize; // the picture before trimming: a sprite's content size
};

// A parsed sheet file, before its texture is loaded.
struct SpriteSheetData
{
    std::string texture; // texture file name as written
    std::vector<SpriteFrame> frames;
};

// Reads our sheet format (JSON):
//   {"texture": "board.png",
//    "frames": {"board0_rect.png": {"x":0, "y":0, "w":68, "h":68, "rotated":false,
//                                   "offsetX":0, "offsetY":0, "sourceW":68, "sourceH":68}}}
// x, y, w, h are required whole numbers (w, h above 0); the rest default to false, 0 and the
// frame size. False for damaged text, leaving `out` empty.
[[nodiscard]] bool ParseSpriteSheet(const std::string& json, SpriteSheetData& out);

// Sprite frames by name, from sheet files found through the search paths.
class SpriteFrameCache
{
public:
    static SpriteFrameCache& Get();

    // Adds every frame of `sheetFile`, with its texture loaded through the texture cache (the
    // texture name is tried in the sheet's own folder first). False, and nothing added, when
    // the sheet or its texture is missing or damaged, or a frame lies outside the texture.
    [[nodiscard]] bool AddSheet(const std::string& sheetFile);
    // The same with a texture the caller already loaded (an asynchronous preload).
    [[nodiscard]] bool AddSheet(const std::string& sheetFile, Texture* texture);
    // The same from sheet text already in memory; `sheetFile` names the sheet for RemoveSheet.
    [[nodiscard]] bool AddSheetText(const std::string& json, const std::string& sheetFile, Texture* texture);
    // A frame by name replaces the one of the same name.
    void AddFrame(const SpriteFrame& frame);

    // Valid until the cache next changes; null when unknown.
    const SpriteFrame* Find(const std::string& frameName) const;
    bool Contains(const std::string& frameName) const { return Find(frameName) != nullptr; }
    bool IsSheetLoaded(const std::string& sheetFile) const { return m_sheets.count(sheetFile) > 0; }

    // Removes the frames still owned by that sheet (a frame since replaced by another sheet
    // stays).
    void RemoveSheet(const std::string& sheetFile);
    void RemoveFrame(const std::string& frameName);
    size_t GetFrameCount() const { return m_frames.size(); }
    void Clear(); // also on Director::Reset

private:
    SpriteFrameCache();
    bool AddFrames(SpriteSheetData& data, const std::string& sheetFile, Texture* texture);

    std::map<std::string, SpriteFrame> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets; // sheet file -> frame names
};

} // namespace eng
