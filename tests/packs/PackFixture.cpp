/*
 * Gives each pack test its own copy of the example pack to edit, and runs command-line tools while
 * capturing their output and exit status.
 */
#include "packs/PackFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/GameGlobals.h"

void PackFixture::SetUp() {
    std::filesystem::copy(TAVO_SOURCE_DIR "/content/packs/example", source(),
                          std::filesystem::copy_options::recursive);
}

void PackFixture::TearDown() {
    GameGlobals::resetAll();
}

void PackFixture::write(const std::string& name, const std::string& text) const {
    // Opening a stream does not create folders, so a file in a new subfolder needs them made
    // first.
    std::filesystem::create_directories(std::filesystem::path(source() + "/" + name).parent_path());
    std::ofstream(source() + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

std::string PackFixture::read(const std::string& name) const {
    std::ifstream in(source() + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int PackFixture::run(const std::string& command, std::string& output) {
    TempFolder scratch;
    const std::string log = scratch.file("output");
    // Standard output goes to the log first and standard error then follows it, so both end up
    // there.
    const int status = std::system(
        ("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + command + " > " + log + " 2>&1").c_str());
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    output = text.str();
    // A command ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
