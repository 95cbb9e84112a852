/*
 * Passes each message with its level to one replaceable sink, which writes to stderr until setSink
 * installs another.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {

void writeToStderr(Level level, std::string_view message) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the length bounds the print.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Sink& sink() {
    static Sink current = writeToStderr;
    return current;
}

}  // namespace

void info(std::string_view message) { sink()(Level::Info, message); }
void warning(std::string_view message) { sink()(Level::Warning, message); }
void error(std::string_view message) { sink()(Level::Error, message); }

Sink setSink(Sink next) {
    Sink previous = std::move(sink());
    // An empty function brings back stderr, so sink() stays callable.
    sink() = next ? std::move(next) : Sink(writeToStderr);
    return previous;
}

}  // namespace engine::log
