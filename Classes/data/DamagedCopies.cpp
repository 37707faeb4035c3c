/*
 * Turns an unusable save into the newest of a numbered row of copies. `keep` shifts from the
 * oldest name to the newest, so each rename lands on a name just freed, and the first obstacle
 * ends the work with the save still in place.
 */
#include "data/DamagedCopies.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// `symlink_status` does not follow links, so a dangling link still counts as occupying the name.
bool isThere(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Only plain files are ours to move or drop; anything else under a copy's name is left alone.
bool isPlainFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

}  // namespace

std::string DamagedCopies::copyName(const std::string& path, int age) {
    return path + ".bad" + (age == 0 ? "" : "." + std::to_string(age));
}

std::string DamagedCopies::keep(const std::string& path) {
    std::error_code error;
    const std::string oldest = copyName(path, kKept - 1);
    if (isPlainFile(oldest)) fs::remove(oldest, error);
    for (int age = kKept - 2; age >= 0; --age) {
        const std::string from = copyName(path, age);
        const std::string to = copyName(path, age + 1);
        // A missing age is skipped, so copies above a gap still move.
        if (!isThere(from)) continue;
        if (!isPlainFile(from) || isThere(to)) return from + " is in the way";
        fs::rename(from, to, error);
        if (error) return error.message();
    }
    const std::string newest = copyName(path, 0);
    if (isThere(newest)) return newest + " is in the way";
    fs::rename(path, newest, error);
    return error ? error.message() : "";
}
