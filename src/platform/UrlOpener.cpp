#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <thread>

#include "platform/Log.h"
#include "platform/StaticState.h"

extern char** environ;

namespace platform {
namespace {

UrlOpener* g_current = nullptr;

const bool g_registered = StaticState::Register([] { UrlOpener::Default().Clear(); });

constexpr std::array<std::string_view, 4> AllowedSchemes = {"http", "https", "market", "mailto"};

// The scheme part of a link, for the log: at most this many characters of the link.
constexpr std::size_t LoggedLength = 40;

std::string Shortened(std::string_view url) {
    if (url.size() <= LoggedLength) return std::string(url);
    return std::string(url.substr(0, LoggedLength)) + "...";
}

}  // namespace

std::string UrlOpener::Scheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A scheme is a letter followed by letters, digits, "+", "-" or ".".
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool UrlOpener::IsAllowedScheme(std::string_view scheme) {
    for (std::string_view allowed : AllowedSchemes)
        if (scheme == allowed) return true;
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    const std::string scheme = Scheme(url);
    if (!IsAllowedScheme(scheme)) {
        Log::Error("UrlOpener: refused a link of scheme \"" + scheme + "\": " + Shortened(url));
        return false;
    }
    return Launch(std::string(url), scheme);
}

RecordingUrlOpener& UrlOpener::Default() {
    (void)g_registered;
    static RecordingUrlOpener opener;
    return opener;
}

UrlOpener& UrlOpener::Current() { return g_current ? *g_current : Default(); }

void UrlOpener::SetCurrent(UrlOpener* opener) { g_current = opener; }

bool RecordingUrlOpener::Launch(const std::string& url, const std::string&) {
    opened_.push_back(url);
    return true;
}

bool SystemUrlOpener::Launch(const std::string& url, const std::string& scheme) {
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        Log::Info("UrlOpener: the desktop has no handler for " + scheme + ": links; not opened: " + Shortened(url));
        return true;
    }
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("UrlOpener: cannot start " + program_ + " (error " + std::to_string(error) + "); not opened: " +
                   Shortened(url));
        return false;
    }
    // Some openers stay until the browser they started closes: reap it off the main thread, so
    // the frame never waits and no zombie is left.
    // An opener that ends with a failure found no program for the link (no mail client set
    // up, say): the log says so, with the link's start.
    std::thread([pid, program = program_, shown = Shortened(url)] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Error("UrlOpener: " + program + " could not open the link (status " +
                       std::to_string(WEXITSTATUS(status)) + "): " + shown);
    }).detach();
    return true;
}

}  // namespace platform
