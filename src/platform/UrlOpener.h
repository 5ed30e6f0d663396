#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens a link in the system: the store page, the mail client, web pages. Only the schemes of
// the allow-list (http, https, market, mailto) are handed on; anything else (javascript:,
// file:, intent:, a text without a scheme) is refused with an error line, so a link that came
// from outside can never make the device run something.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the link was handed to the system. A refused link is logged and opens nothing.
    bool Open(std::string_view url);

    // The link's scheme, lower-cased, without the ":" (empty when it has none).
    static std::string Scheme(std::string_view url);
    static bool IsAllowedScheme(std::string_view scheme);

    // The opener the game uses: the recording one unless the app installs its own (the caller
    // keeps ownership; nullptr restores the recording default).
    static UrlOpener& Current();
    static void SetCurrent(UrlOpener* opener);
    static class RecordingUrlOpener& Default();

protected:
    // Called only with an allowed link; scheme is its lower-cased scheme.
    virtual bool Launch(const std::string& url, const std::string& scheme) = 0;
};

// Opens nothing: journals every link handed to the system, in order (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

protected:
    bool Launch(const std::string& url, const std::string& scheme) override;

private:
    std::vector<std::string> opened_;
};

// The desktop's opener: web and mail links go to the system's opener program (xdg-open, which
// starts the browser or the mail client set up), started directly with the link as its one
// argument, never through a shell. The desktop has no store of the phone's kind: store links
// are logged and count as handed on.
class SystemUrlOpener : public UrlOpener {
public:
    // The program that opens web links, looked up on PATH.
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

protected:
    bool Launch(const std::string& url, const std::string& scheme) override;

private:
    std::string program_;
};

}  // namespace platform
