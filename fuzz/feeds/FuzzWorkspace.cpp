#include "FuzzWorkspace.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "shell/GameGlobals.h"

FuzzWorkspace::FuzzWorkspace(std::string assetRoot) : _assetRoot(std::move(assetRoot)) {
    // A fuzz target keeps its workspace in a static, reset when the process exits: the stores
    // the reset reaches are made here, before the workspace, so that they are still there then.
    GameGlobals::resetAll();
    if (!_assetRoot.empty() && _assetRoot.back() != '/') _assetRoot += '/';
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    _folder = pattern + "/";
    // Hostile inputs make every reader log; writing millions of lines would only slow the run.
    engine::Log::setSink([](engine::LogLevel, const std::string&, const std::string&) {});
    engine::FileUtils::getInstance().setWritablePath(_folder);
    restoreSearchPaths();
}

FuzzWorkspace::~FuzzWorkspace() {
    GameGlobals::resetAll();
    std::error_code error;
    std::filesystem::remove_all(_folder, error);
}

void FuzzWorkspace::write(const std::string& name, std::string_view content) const {
    std::filesystem::path target = _folder + name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
}

void FuzzWorkspace::remove(const std::string& name) const {
    std::error_code error;
    std::filesystem::remove(_folder + name, error);
}

std::string FuzzWorkspace::readAsset(const std::string& name) const {
    std::ifstream in(_assetRoot + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void FuzzWorkspace::restoreSearchPaths() const {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({_folder, _assetRoot});
    files.purgeCachedEntries();
}
