// One libFuzzer target; the build compiles it once per reader, naming the reader in
// TAVO_FUZZ_TARGET and the generated asset tree in TAVO_ASSET_ROOT.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/StringUtil.h"
#include "feeds/FuzzWorkspace.h"
#include "feeds/ReaderFeeds.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

const ReaderFeeds::Target& target() {
    static const ReaderFeeds::Target* found = ReaderFeeds::find(TAVO_FUZZ_TARGET);
    if (!found) std::abort();
    return *found;
}

const FuzzWorkspace& workspace() {
    static const FuzzWorkspace folder(TAVO_ASSET_ROOT);
    return folder;
}

// Mutates the decoded text of an encoded input and encodes it again, so that the reader behind
// the decoder sees changed documents rather than mostly undecodable bytes.
std::size_t mutateDecoded(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    std::string decoded = StringUtil::decodeData(std::string(reinterpret_cast<char*>(data), size));
    std::size_t room = maxSize / 4 * 3;
    if (decoded.empty() || decoded.size() > room) return 0;
    std::vector<std::uint8_t> buffer(decoded.begin(), decoded.end());
    buffer.resize(room);
    std::size_t length = LLVMFuzzerMutate(buffer.data(), decoded.size(), room);
    std::string encoded = StringUtil::encodeData(
        std::string_view(reinterpret_cast<const char*>(buffer.data()), length));
    if (encoded.empty() || encoded.size() > maxSize) return 0;
    std::memcpy(data, encoded.data(), encoded.size());
    return encoded.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault =
        target().feed(workspace(), std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s: %s\n", target().name, fault.c_str());
        std::abort();
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    // One mutation in eight still works on the stored bytes, to reach the decoder's faults.
    if (target().encoded && seed % 8 != 0) {
        if (std::size_t length = mutateDecoded(data, size, maxSize)) return length;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
