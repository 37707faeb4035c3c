#pragma once

#include <GLES2/gl2.h>

namespace engine {

/// The GL blend factors a quad is drawn with (`glBlendFunc(src, dst)`).
struct BlendFunc {
    GLenum src = GL_SRC_ALPHA;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    /// Straight alpha: our pictures are not premultiplied (the default).
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    /// For colours already multiplied by their alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// Adds the colour onto what is there (glows, sparks).
    static const BlendFunc ADDITIVE;
    /// Replaces what is there.
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};

}  // namespace engine
