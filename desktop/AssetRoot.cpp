/*
 * Picks the folder the assets are read from. A folder from the command line is returned unchecked;
 * otherwise two places relative to the program are tried in order, and the first with a "res"
 * folder wins.
 */
#include "AssetRoot.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

std::string AssetRoot::find(const std::string& fromCommandLine) {
    std::string programFolder;
    // SDL may return null here. The folder then stays empty and the candidates become relative
    // paths such as "../assets".
    if (char* path = SDL_GetBasePath()) {
        programFolder = path;
        SDL_free(path);
    }
    return find(fromCommandLine, programFolder);
}

std::string AssetRoot::find(const std::string& fromCommandLine, const std::string& programFolder) {
    if (!fromCommandLine.empty()) {
        ENGINE_LOG_DEBUG("main", "assets: %s (from the command line)", fromCommandLine.c_str());
        return fromCommandLine;
    }
    const fs::path program(programFolder);
    struct Candidate {
        fs::path root;
        const char* what;
    };
    const Candidate candidates[] = {
        {(program / ".." / "assets").lexically_normal(), "the build tree"},
        {(program / ".." / "share" / "tavo2").lexically_normal(), "the installed copy"},
    };
    for (const Candidate& candidate : candidates) {
        std::error_code error;
        // With the error code passed in, an unreadable or missing folder counts as "no" instead of
        // throwing.
        if (fs::is_directory(candidate.root / "res", error)) {
            ENGINE_LOG_DEBUG("main", "assets: %s (%s)", candidate.root.c_str(), candidate.what);
            return candidate.root.string();
        }
    }
    return std::end(candidates)[-1].root.string();
}
