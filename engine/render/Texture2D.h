#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/PictureFile.h"
#include "engine/render/TextureCoverage.h"

namespace engine {

/// A picture on the GPU, 8-bit RGBA with straight alpha. Its size is known as soon as it is
/// made, with or without GL (headless runs read the picture but upload nothing). Every live
/// texture can be rebuilt after the GL context was lost: from its file, or from the pixels it
/// was given.
class Texture2D : public Ref {
  public:
    /// Pixel formats a load may ask for; every texture is stored as RGBA8888.
    enum class PixelFormat { RGBA8888, RGB888 };

    /// The picture in `path` (PNG or JPG, through FileUtils); null when it cannot be read or
    /// is larger than a texture may be (sideLimit, PictureFile::kMaxPixels).
    static Texture2D* createWithFile(const std::string& path);
    /// The same for a picture already read from the file `path` names (PictureFile::read);
    /// null, logged like a file that cannot be read, when it has no pixels.
    static Texture2D* createWithPicture(const std::string& path, PictureFile picture);
    /// What a texture made from pixels keeps of them.
    enum class Keep {
        /// A copy, to upload again on a new context.
        ForRebuild,
        /// Nothing: only GL holds the picture, and after the context is lost the texture
        /// shows nothing (getName() is 0) until given pixels again. For pictures their owner
        /// can make again, rather than hold twice.
        Nothing,
    };
    /// A texture of `width` x `height` RGBA pixels, rows top first (4 bytes a pixel).
    static Texture2D* createWithRGBA(const std::uint8_t* pixels, int width, int height,
                                     Keep keep = Keep::ForRebuild);

    ~Texture2D() override;

    /// Size in pixels (one pixel is one design unit).
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }
    /// The file the picture came from ("" for pixels given in code).
    const std::string& getPath() const { return _path; }
    /// Where the picture can show anything (kept from its pixels when it was made or
    /// replaced; rebuilding on a new context keeps it).
    const TextureCoverage& getCoverage() const { return _coverage; }
    /// Straight alpha, always: blending defaults to source alpha / one minus source alpha.
    bool hasPremultipliedAlpha() const { return false; }
    /// Whether every texel is fully opaque (known from its pixels, like the coverage).
    bool isOpaque() const { return _opaque; }

    /// The GL name, uploading first when needed; 0 without GL.
    GLuint getName();
    /// Binds the texture to the active unit (uploading first when needed), to be sampled
    /// with `filterFor(exactTexels)`.
    void bind(bool exactTexels = false);
    /// GL_LINEAR or GL_NEAREST: the texture's own sampling, or nearest when every pixel
    /// drawn samples a texel's centre (`exactTexels`), where both read the same colour and
    /// nearest costs a software renderer far less.
    GLint filterFor(bool exactTexels) const;

    /// Smooth (linear, the default) or crisp (nearest) sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    /// The picture's RGBA pixels, rows top first: those it was given, or its file decoded
    /// again. False when the file can no longer be read as a picture of the same size, or
    /// for pixels not kept (Keep::Nothing).
    bool readPixels(std::vector<std::uint8_t>& rgba) const;

    /// Replaces the whole picture with new RGBA pixels of a possibly new size (kept for a
    /// rebuild).
    void updateWithRGBA(const std::uint8_t* pixels, int width, int height);

    /// Forgets the GL object (the context is gone) or deletes it (the context lives), so that
    /// the next use uploads the picture again.
    void releaseGLTexture();

    /// The format later loads are asked for (kept for callers; storage is always RGBA8888).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    /// The longest side a texture may have now: the GL driver's limit, at most
    /// PictureFile::kMaxSide; kMaxSide without GL (or a driver that does not say).
    static int sideLimit();
    /// Every texture alive now, in order of creation (for rebuilding after a context loss).
    static const std::vector<Texture2D*>& getLiveTextures();

  private:
    Texture2D();
    bool initWithFile(const std::string& path);
    bool initWithPicture(const std::string& path, PictureFile picture);
    bool initWithRGBA(const std::uint8_t* pixels, int width, int height, Keep keep);
    /// Decodes the picture into RGBA rows, top first.
    bool decode(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Uploads `pixels`, or else those kept, or else the file decoded again.
    void upload(const std::uint8_t* pixels = nullptr);
    /// Records the size and coverage of the pixels the texture shows from now on.
    void notePixels(const std::uint8_t* rgba, int width, int height);
    /// The same from a decoded picture, whose coverage it takes.
    void notePicture(PictureFile& picture);
    void setSampling(bool smooth);
    void applyFilter(GLint filter) const;

    std::string _path;
    std::vector<std::uint8_t> _pixels;  // only for textures made from pixels
    int _width = 0;
    int _height = 0;
    TextureCoverage _coverage;
    bool _smooth = true;
    bool _opaque = false;
    GLuint _name = 0;
    std::uint64_t _generation = 0;
};

}  // namespace engine
