#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// Sprite frames by name, filled from sprite-sheet files (XML property lists: a "frames"
/// dictionary of frame name -> rectangle in the page picture, and "metadata" naming the
/// page, relative to the sheet's folder).
class SpriteFrameCache {
  public:
    /// The process-wide cache.
    static SpriteFrameCache& getInstance();

    /// Adds every frame of the sheet `plist` (a frame name already present is replaced).
    /// False, with a log line, when the sheet or its page cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Adds `frame` under `name`, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// The frame of that name for something that shows it; null, logged once per name, when
    /// no sheet has it.
    SpriteFrame* requireSpriteFrame(const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    /// Drops every frame (sprites and series holding a frame keep it) and forgets which
    /// missing names were reported.
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _missingReported;
};

}  // namespace engine
