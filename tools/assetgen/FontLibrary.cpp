/*
 * Loads the font files through FreeType, wraps each in a cairo font face and sets them on drawing
 * contexts. Lifetimes are layered: a cairo face uses its FreeType face, which in turn needs the
 * library, so release() takes them down in that order.
 */
#include "FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace {

// In the order of the Typeface values, because face() uses the value as an index into the faces
// loaded from this list.
const char* const kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Cairo may keep a face alive in its caches after we drop it; the FreeType face then goes
// with the last reference.
const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

FontLibrary::FontLibrary(const std::string& fontDir) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    _freetype = library;
    for (size_t i = 0; i < _faces.size(); ++i) {
        const std::string path = fontDir + "/" + kFiles[i];
        FT_Face ftFace = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &ftFace) != 0) {
            // A constructor that throws gets no destructor call, so the faces loaded so far and
            // the library are freed here.
            release();
            throw std::runtime_error("missing font " + path);
        }
        cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        // Hands the FreeType face to the cairo face: doneFace() runs when cairo destroys the
        // latter.
        cairo_font_face_set_user_data(face, &kFaceKey, ftFace, doneFace);
        _faces[i] = face;
    }
}

FontLibrary::~FontLibrary() {
    release();
}

// Cairo's reset of its static data requires that no cairo objects are still in use, so canvases
// must be gone before the library is.
void FontLibrary::release() {
    for (cairo_font_face_t* face : _faces) {
        if (face) cairo_font_face_destroy(face);
    }
    _faces = {};
    // Empties cairo's font caches, which closes the FreeType faces before their library.
    cairo_debug_reset_static_data();
    FT_Done_FreeType(static_cast<FT_Library>(_freetype));
    _freetype = nullptr;
}

void FontLibrary::select(cairo_t* cr, Typeface typeface, double size) const {
    cairo_set_font_face(cr, face(typeface));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
