#pragma once

#include <functional>

/// Picks the moment for a fault of a folder while the code under test lists it: after the
/// next entry read from any folder, once, before the listing goes on.
namespace FolderReadHook {

/// Runs `step` then (the folder taken away half-listed, as another program may do).
void afterNextEntry(std::function<void()> step);
/// Fails the read that follows with `error`, as a failing disk fails it: on Linux a folder
/// once open is listed whatever becomes of its permissions, so this is how a listing breaks
/// off.
void failTheReadAfterNextEntry(int error);

}  // namespace FolderReadHook
