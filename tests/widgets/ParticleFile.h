#pragma once

#include <map>
#include <string>

/// Keys of a particle file and their value elements ("<real>10</real>").
using ParticleKeys = std::map<std::string, std::string>;

/// A particle file with every key the format lists: 10 white particles a second of size 8,
/// living 10 s, not moving, for ever, free, with the texture "dot.png"; `changes` replaces
/// some values.
std::string particleFile(const ParticleKeys& changes);
/// "<real>value</real>".
std::string real(double value);
