#pragma once

#include <functional>
#include <string>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Debug, Info, Warning, Error };

/// The debug log: one line per call, under a tag. Lines go to stderr unless a sink is set.
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;

    /// Writes a printf-style line under `tag`.
    static void write(LogLevel level, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    /// Replaces where lines go (tests capture them); an empty sink restores stderr.
    static void setSink(Sink sink);
};

}  // namespace engine

#define ENGINE_LOG_DEBUG(tag, ...) ::engine::Log::write(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define ENGINE_LOG_INFO(tag, ...) ::engine::Log::write(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define ENGINE_LOG_WARN(tag, ...) \
    ::engine::Log::write(::engine::LogLevel::Warning, tag, __VA_ARGS__)
#define ENGINE_LOG_ERROR(tag, ...) ::engine::Log::write(::engine::LogLevel::Error, tag, __VA_ARGS__)
