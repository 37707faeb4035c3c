#pragma once

#include <cairo.h>

#include <array>
#include <string>

/// The typefaces pictures are lettered with, loaded straight from their font files (no
/// font matching, so every machine draws the same glyphs).
enum class Typeface { Sans, SansBold };

/// Owns the FreeType library and one cairo font face per `Typeface`.
class FontLibrary {
  public:
    /// Loads every typeface from `fontDir`; throws std::runtime_error when one is missing.
    explicit FontLibrary(const std::string& fontDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Selects `typeface` at `size` pixels on `cr`, with unhinted outlines and metrics.
    void select(cairo_t* cr, Typeface typeface, double size) const;

  private:
    void release();
    cairo_font_face_t* face(Typeface typeface) const {
        return _faces[static_cast<size_t>(typeface)];
    }

    void* _freetype = nullptr;
    std::array<cairo_font_face_t*, 2> _faces{};
};
