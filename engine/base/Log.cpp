/*
 * Formats printf-style messages and hands each one to the installed sink, or to stderr when there
 * is none. The sink and its mutex are function-local statics, built on first use, so logging also
 * works while other static objects are being constructed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& sink() {
    static Log::Sink current;
    return current;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and `args` stays fresh for the real
    // formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);

    // The lock is still held while the sink runs, so a sink must not log or call `setSink` itself.
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(level, tag, text);
        return;
    }
    // A line may already end with its own line break; do not add a second one.
    bool hasBreak = !text.empty() && text.back() == '\n';
    std::fprintf(stderr, "%s/%s: %s%s", levelName(level), tag, text.c_str(), hasBreak ? "" : "\n");
}

void Log::setSink(Sink newSink) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(newSink);
}

}  // namespace engine
