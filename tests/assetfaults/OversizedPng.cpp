#include "OversizedPng.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Rows are deflated a block at a time, each block ended by a full flush, which forgets the
// data before it: every block after the first compresses to the same bytes, so a few blocks
// compressed stand for all of them.
constexpr std::size_t kBlock = std::size_t{4} << 20;
constexpr std::size_t kChunk = std::size_t{1} << 20;

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out,
                    static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

class ZeroDeflater {
  public:
    ZeroDeflater() : _zeros(kBlock, 0) {
        if (deflateInit(&_stream, Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("deflateInit failed");
    }
    ~ZeroDeflater() { deflateEnd(&_stream); }
    ZeroDeflater(const ZeroDeflater&) = delete;
    ZeroDeflater& operator=(const ZeroDeflater&) = delete;

    // The compressed bytes of `count` more zero bytes (at most a block).
    std::string feed(std::size_t count, int flush) {
        std::string out;
        _stream.next_in = _zeros.data();
        _stream.avail_in = static_cast<uInt>(count);
        std::vector<Bytef> buffer(kBlock);
        do {
            _stream.next_out = buffer.data();
            _stream.avail_out = static_cast<uInt>(buffer.size());
            if (deflate(&_stream, flush) == Z_STREAM_ERROR)
                throw std::runtime_error("deflate failed");
            out.append(reinterpret_cast<const char*>(buffer.data()),
                       buffer.size() - _stream.avail_out);
        } while (_stream.avail_out == 0 || _stream.avail_in > 0);
        return out;
    }

  private:
    z_stream _stream{};
    std::vector<Bytef> _zeros;
};

// A zlib stream of `total` zero bytes.
std::string deflatedZeros(std::uint64_t total) {
    ZeroDeflater deflater;
    std::string stream;
    std::uint64_t left = total;
    std::string repeated;
    for (int block = 0; block < 3 && left >= kBlock; ++block, left -= kBlock) {
        std::string compressed = deflater.feed(kBlock, Z_FULL_FLUSH);
        if (block == 2 && compressed != repeated)
            throw std::runtime_error("deflated blocks of zeros differ");
        repeated = compressed;
        stream += compressed;
    }
    for (; left >= kBlock; left -= kBlock)
        stream += repeated;
    stream += deflater.feed(static_cast<std::size_t>(left), Z_FINISH);
    // The trailer is the Adler-32 of what zlib saw; that of all the zeros: a stays 1 and b
    // grows by 1 a byte.
    stream.resize(stream.size() - 4);
    appendBigEndian(stream, static_cast<std::uint32_t>(total % 65521) << 16 | 1);
    return stream;
}

}  // namespace

std::string oversizedPng(int width, int height, bool cutOff) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    appendBigEndian(ihdr, static_cast<std::uint32_t>(width));
    appendBigEndian(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
    appendChunk(png, "IHDR", ihdr);
    // Each row: its filter byte (none) and four bytes a pixel.
    const std::uint64_t rowBytes = 1 + std::uint64_t{4} * static_cast<std::uint64_t>(width);
    const std::string data = deflatedZeros(rowBytes * static_cast<std::uint64_t>(height));
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        appendChunk(png, "IDAT", data.substr(at, kChunk));
        if (cutOff) break;
    }
    appendChunk(png, "IEND", "");
    return png;
}
