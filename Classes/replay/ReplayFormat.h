#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

/// The replay file: JSON lines, one document a line. The first line is the header (format
/// version, fingerprint, seed, start), then one line per event and per level finished, in
/// frame order, and last the end line with the frames played. docs/replays.md describes
/// every line.
class ReplayFormat {
  public:
    /// Files longer than this are refused before they are read.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    /// Lines longer than this are refused.
    static constexpr std::size_t kMaxLineBytes = 4096;
    /// No frame number beyond a day of play.
    static constexpr std::uint64_t kMaxFrame = 60ull * 60 * 60 * 24;
    /// Coordinates beyond this far from the design area's origin are refused.
    static constexpr double kMaxCoordinate = 100000;
    /// At most this many fingers in one report.
    static constexpr std::size_t kMaxFingers = 10;
    /// At most this many numbers drawn by an outside player at once.
    static constexpr long kMaxDraws = 1000000;

    /// Why a file was refused: the line (from 1; 0 for the file as a whole) and the reason.
    struct Fault {
        std::size_t line = 0;
        std::string reason;
        /// "line N: reason", or the reason alone for the whole file.
        std::string describe() const;
    };

    /// The text of `replay`.
    static std::string write(const Replay& replay);
    /// Reads `text`; on a fault, nothing and the fault in `fault`.
    static std::optional<Replay> read(std::string_view text, Fault& fault);
};
