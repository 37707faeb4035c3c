/*
 * Loads sprite sheets into a map from frame name to frame and answers lookups by name. A sheet is
 * parsed as XML, its page picture is fetched through the texture cache, and each entry becomes a
 * frame that refers to that shared page. Faults in the sheet as a whole end the load before any
 * frame is added, while a bad entry is skipped alone. Lookups through requireSpriteFrame also
 * record missing names, so each is logged once until removeSpriteFrames clears the record.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Keys and values are siblings in a property list, and pugixml's default parsing drops
        // comments and blank text, so the next node is the value. A null dictionary gives a null
        // result, which lets calls be nested.
        if (std::string_view(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

bool parseRect(const char* text, Rect& rect) {
    float x, y, w, h;
    // Blanks in the format match any amount of white space, even none, so "{{1,2},{3,4}}" and "{
    // {1, 2}, {3, 4} }" both give four numbers.
    if (std::sscanf(text, " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    rect = {x, y, w, h};
    return w >= 0 && h >= 0;
}

bool parsePair(const char* text, float& a, float& b) {
    return std::sscanf(text, " { %f , %f }", &a, &b) == 2;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // Keeps the slash so that a file name can be appended: "ui/a.plist" gives "ui/", and a bare
    // name gives an empty folder.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string text = FileUtils::getInstance().getStringFromFile(plist);
    pugi::xml_document document;
    if (text.empty() || !document.load_buffer(text.data(), text.size())) {
        ENGINE_LOG_ERROR("render", "cannot read the sprite sheet \"%s\"", plist.c_str());
        return false;
    }
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node page = valueOf(valueOf(root, "metadata"), "textureFileName");
    if (!frames || !page) {
        ENGINE_LOG_ERROR("render", "the sprite sheet \"%s\" has no frames or no page",
                         plist.c_str());
        return false;
    }
    // Checked before the name is joined to the sheet's folder and opened, since the name comes
    // from the file's content.
    if (!TextureCache::isContainedName(page.text().get())) {
        ENGINE_LOG_ERROR("render",
                         "the sprite sheet \"%s\" names a page outside its folder: \"%s\"",
                         plist.c_str(), page.text().get());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(folderOf(plist) + page.text().get());
    if (!texture) return false;
    Size pageSize = texture->getContentSize();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node entry = key.next_sibling();
        Rect rect;
        pugi::xml_node frame = valueOf(entry, "frame");
        // A rectangle outside the page would sample its neighbours (or beyond): skip it.
        if (!frame || !parseRect(frame.text().get(), rect) || rect.origin.x < 0 ||
            rect.origin.y < 0 || rect.getMaxX() > pageSize.width ||
            rect.getMaxY() > pageSize.height) {
            ENGINE_LOG_ERROR("render", "the sprite sheet \"%s\" has a bad frame \"%s\"",
                             plist.c_str(), key.text().get());
            // Only this entry is dropped; the remaining frames are still added and the function
            // still returns true.
            continue;
        }
        Vec2 offset;
        if (pugi::xml_node o = valueOf(entry, "offset"))
            parsePair(o.text().get(), offset.x, offset.y);
        // Without a "sourceSize" the frame counts as untrimmed.
        Size original = rect.size;
        if (pugi::xml_node o = valueOf(entry, "sourceSize")) {
            parsePair(o.text().get(), original.width, original.height);
        }
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, offset, original),
                       key.text().get());
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::requireSpriteFrame(const std::string& name) {
    SpriteFrame* frame = getSpriteFrameByName(name);
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name.
    if (!frame && _missingReported.insert(name).second) {
        ENGINE_LOG_ERROR("render", "no sprite frame \"%s\"", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _missingReported.clear();
}

}  // namespace engine
