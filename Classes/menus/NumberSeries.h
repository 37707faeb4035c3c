#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

/// The ten sprite frames of one set of picture digits; frame d shows digit d. Holds its own
/// references, so the digits stay usable if the sprite-frame cache is purged.
class NumberSeries : public engine::Ref {
  public:
    /// A new, empty series (autoreleased), or null.
    static NumberSeries* create();
    ~NumberSeries() override;
    /// Reserves the room for the ten frames.
    virtual bool init();

    /// Appends the frames named `framePattern` formatted with `first` ... `first` + 9, looked
    /// up in the sprite-frame cache. A name the cache lacks is logged and leaves an empty
    /// place, which draws as nothing.
    void loadNumber(const char* framePattern, int first);
    /// The frame of digit `index` (0..9); null for an empty place or an index out of range.
    engine::SpriteFrame* at(int index) const;

  private:
    std::vector<engine::RefPtr<engine::SpriteFrame>> _frames;
};
