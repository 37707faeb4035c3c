#pragma once

#include "AssetWriter.h"
#include "FontLibrary.h"

/// What every recipe works with: where its assets go and the typefaces to letter them.
struct Studio {
    AssetWriter& out;
    const FontLibrary& fonts;
};
