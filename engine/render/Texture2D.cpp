/*
 * Turns picture files or raw RGBA bytes into GL textures and uploads them again once the context
 * they lived in is gone. A create function makes the object, records size, coverage and opacity
 * from the pixels, then uploads if GL is available, so those facts hold without GL too. The GL
 * name counts only while the stored generation equals gl::generation(); getName() and bind()
 * compare the two and call upload() when they differ. upload() takes its pixels from its argument,
 * then the kept copy, then the file. The objects also share one list of live textures, which the
 * constructor and destructor maintain.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

std::vector<Texture2D*>& liveTextures() {
    // Never destroyed: the caches release their textures from static destructors at exit, which
    // may run after this list would have gone.
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

Texture2D::PixelFormat defaultFormat = Texture2D::PixelFormat::RGBA8888;

// The picture `path` names, through FileUtils.
PictureFile readNamed(const std::string& path) {
    return PictureFile::decode(FileUtils::getInstance().getDataFromFile(path),
                               Texture2D::sideLimit());
}

void logTooLarge(const std::string& path, const PictureFile& picture) {
    ENGINE_LOG_ERROR("render",
                     "cannot use the picture \"%s\": it is %d x %d, larger than a texture may be "
                     "(%d on a side, %lld pixels in all)",
                     path.c_str(), picture.width, picture.height, Texture2D::sideLimit(),
                     static_cast<long long>(PictureFile::kMaxPixels));
}

// Whether the picture has pixels a texture can hold; logs why not.
bool accepted(const std::string& path, const PictureFile& picture) {
    switch (picture.fault) {
        case PictureFile::Fault::None:
            // A picture read ahead, before the GL context was made, met the fixed bound only.
            if (PictureFile::sizeIsValid(picture.width, picture.height, Texture2D::sideLimit()))
                return true;
            logTooLarge(path, picture);
            return false;
        case PictureFile::Fault::TooLarge:
            logTooLarge(path, picture);
            return false;
        case PictureFile::Fault::Unreadable:
            ENGINE_LOG_ERROR("render", "cannot read the picture \"%s\"", path.c_str());
            return false;
        case PictureFile::Fault::Undecodable:
            ENGINE_LOG_ERROR("render", "cannot decode the picture \"%s\": %s", path.c_str(),
                             picture.reason.c_str());
            return false;
        case PictureFile::Fault::Unconvertible:
            ENGINE_LOG_ERROR("render", "cannot convert the picture \"%s\"", path.c_str());
            return false;
    }
    // A fault without a case above counts as a refusal.
    return false;
}

}  // namespace

Texture2D::Texture2D() {
    // Registered before any init has run, so a texture whose init fails is in the list too until
    // the create function deletes it.
    liveTextures().push_back(this);
}

Texture2D::~Texture2D() {
    releaseGLTexture();
    auto& live = liveTextures();
    // The constructor always added this, so the search finds it; erasing at end() would be
    // undefined. Erasing in place keeps the others in order of creation.
    live.erase(std::find(live.begin(), live.end(), this));
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    auto* texture = new Texture2D();
    // A failed init never reaches autorelease, so a plain delete is enough and the caller gets
    // null.
    if (!texture->initWithFile(path)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPicture(const std::string& path, PictureFile picture) {
    auto* texture = new Texture2D();
    if (!texture->initWithPicture(path, std::move(picture))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithRGBA(const std::uint8_t* pixels, int width, int height, Keep keep) {
    auto* texture = new Texture2D();
    if (!texture->initWithRGBA(pixels, width, height, keep)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& path) {
    return initWithPicture(path, readNamed(path));
}

bool Texture2D::initWithPicture(const std::string& path, PictureFile picture) {
    _path = path;
    if (!accepted(path, picture)) return false;
    // Must come before upload(), which takes the texture's dimensions from the members set here.
    notePicture(picture);
    if (gl::isAvailable()) {
        // Parked in the member only so that upload() finds them and does not decode the file a
        // second time. Without GL they are dropped with the parameter, and a later upload reads
        // the file.
        _pixels = std::move(picture.rgba);
        upload();
        _pixels.clear();
        // clear() alone would keep the memory allocated; 1024 x 1024 texels are 4 MB.
        _pixels.shrink_to_fit();
    }
    return true;
}

bool Texture2D::initWithRGBA(const std::uint8_t* pixels, int width, int height, Keep keep) {
    if (!pixels || !PictureFile::sizeIsValid(width, height, sideLimit())) return false;
    notePixels(pixels, width, height);
    // With Keep::Nothing both the kept pixels and the path stay empty, which is how upload() and
    // readPixels() recognise a picture they cannot get back. The cast makes the whole product
    // std::size_t, so it does not overflow int.
    if (keep == Keep::ForRebuild)
        _pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // Passes the caller's memory straight on, so this upload works whether or not a copy was kept.
    if (gl::isAvailable()) upload(pixels);
    return true;
}

bool Texture2D::decode(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    PictureFile picture = readNamed(_path);
    if (!accepted(_path, picture)) return false;
    rgba = std::move(picture.rgba);
    width = picture.width;
    height = picture.height;
    return true;
}

void Texture2D::upload(const std::uint8_t* pixels) {
    if (!gl::isAvailable()) return;
    // Declared out here because pixels may point into its buffer until TexImage2D has read it.
    PictureFile decoded;
    if (!pixels && !_pixels.empty()) pixels = _pixels.data();
    // Pixels given once and not kept are gone with the context they were uploaded to.
    if (!pixels && _path.empty()) return;
    if (!pixels) {
        decoded = readNamed(_path);
        if (!accepted(_path, decoded)) return;
        // The file may have changed since it was first read: keep size and coverage true.
        notePicture(decoded);
        pixels = decoded.rgba.data();
    }
    // A name from an earlier generation belongs to a context that is gone, so it is replaced, not
    // deleted. A name of this generation is used again, and TexImage2D gives it new storage, even
    // of another size.
    if (_name == 0 || _generation != gl::generation()) {
        gl::GenTextures(1, &_name);
        _generation = gl::generation();
    }
    gl::BindTexture(GL_TEXTURE_2D, _name);
    // Rows are packed without padding. An alignment of 8 left set in the context would misread odd
    // widths: 3 texels are 12 bytes but would be stepped over as 16.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels);
    // OpenGL ES 2.0 samples a texture whose sides are not powers of two only with clamped edges;
    // otherwise it reads as black.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed even before the first bind(): GL's initial minifying filter expects mipmaps, and only
    // level 0 is uploaded.
    applyFilter(filterFor(false));
}

void Texture2D::notePicture(PictureFile& picture) {
    _width = picture.width;
    _height = picture.height;
    // Moves the coverage out but leaves picture.rgba alone, because the callers upload from it
    // afterwards.
    _coverage = std::move(picture.coverage);
    _opaque = picture.opaque;
}

void Texture2D::notePixels(const std::uint8_t* rgba, int width, int height) {
    _width = width;
    _height = height;
    _coverage = TextureCoverage::fromRGBA(rgba, width, height);
    _opaque = PictureFile::isOpaque(rgba, width, height);
}

GLint Texture2D::filterFor(bool exactTexels) const {
    return _smooth && !exactTexels ? GL_LINEAR : GL_NEAREST;
}

// The texture must be bound.
void Texture2D::applyFilter(GLint filter) const {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

GLuint Texture2D::getName() {
    if (!gl::isAvailable()) return 0;
    if (_name == 0 || _generation != gl::generation()) {
        // Cleared first so that an upload that gives up early yields 0 here, not a name from the
        // lost context; the next call then tries again.
        _name = 0;
        upload();
    }
    return _name;
}

void Texture2D::bind(bool exactTexels) {
    GLuint name = getName();
    if (!name) return;
    gl::BindTexture(GL_TEXTURE_2D, name);
    // Set at every bind (drivers skip a value that is already set): the filter may differ
    // from one draw to the next.
    applyFilter(filterFor(exactTexels));
}

void Texture2D::setAntiAliasTexParameters() {
    setSampling(true);
}

void Texture2D::setAliasTexParameters() {
    setSampling(false);
}

void Texture2D::setSampling(bool smooth) {
    // Every bind sets the filter, so the next draw samples this way.
    _smooth = smooth;
}

bool Texture2D::readPixels(std::vector<std::uint8_t>& rgba) const {
    if (!_pixels.empty()) {
        rgba = _pixels;
        return true;
    }
    // Pixels given once and not kept are GL's alone.
    if (_path.empty()) return false;
    int width = 0, height = 0;
    // The size check catches a file replaced since it was loaded. On a mismatch the result is
    // false, but rgba already holds the new file's pixels.
    return decode(rgba, width, height) && width == _width && height == _height;
}

void Texture2D::updateWithRGBA(const std::uint8_t* pixels, int width, int height) {
    if (!pixels || !PictureFile::sizeIsValid(width, height, sideLimit())) return;
    notePixels(pixels, width, height);
    // From here on the copy wins over the file in both upload() and readPixels(), so a texture
    // first loaded from a path keeps showing these pixels after a rebuild. It must be filled
    // before upload(), which is called without an argument.
    _pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    if (gl::isAvailable()) upload();
}

void Texture2D::releaseGLTexture() {
    // Deletes only a name of the current generation: in a newer context the same number may belong
    // to another texture.
    if (_name && _generation == gl::generation() && gl::isAvailable()) {
        gl::DeleteTextures(1, &_name);
    }
    _name = 0;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    defaultFormat = format;
}

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return defaultFormat;
}

int Texture2D::sideLimit() {
    const int driver = gl::maxTextureSize();
    return driver > 0 ? std::min(driver, PictureFile::kMaxSide) : PictureFile::kMaxSide;
}

const std::vector<Texture2D*>& Texture2D::getLiveTextures() {
    // This is the list itself, not a copy: creating or destroying a texture while walking it
    // invalidates the iterators.
    return liveTextures();
}

}  // namespace engine
