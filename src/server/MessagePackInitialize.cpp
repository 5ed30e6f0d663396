/*
 * Installs the standard serializer options through a once-flag, so concurrent callers wait for the
 * first to finish; the atomic flag turns true only after the options are in place.
 */
#include "server/MessagePackInitialize.h"

#include <atomic>
#include <mutex>

#include "server/MessagePackSerializer.h"

namespace {
std::once_flag g_once;
std::atomic<bool> g_initialized{false};
}  // namespace

void MessagePackInitialize::Initialize() {
    std::call_once(g_once, [] {
        MessagePack::MessagePackSerializer::SetDefaultOptions(MessagePack::MessagePackSerializerOptions::Standard());
        g_initialized = true;
    });
}

bool MessagePackInitialize::IsInitialized() { return g_initialized; }
