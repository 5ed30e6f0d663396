// libFuzzer target: whatever text a peer relays as a match command, reading it must give a
// result code, never a crash or a hang; a command that reads must write a text that reads
// back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "online/match/OnlineNumberText.h"
#include "online/match/ReproductionAction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader reports refused payloads on the standard output; a run of a million inputs
    // does not need to see them.
    static const bool quiet = [] {
        std::cout.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::int32_t integer = 0;
    (void)OnlineNumberText::TryParseInt32(text, integer);
    double real = 0.0;
    if (OnlineNumberText::TryParseDouble(text, real) == OnlineNumberText::RealFault::None) {
        double back = 0.0;
        if (OnlineNumberText::TryParseDouble(OnlineNumberText::DoubleText(real), back) != OnlineNumberText::RealFault::None)
            std::abort();
    }

    ReproductionAction first;
    const std::int32_t code = first.SetStringFormat(text);
    switch (code) {
        case 0: case 1: case 2: case 3: case 4: case 7: case 8: case 9: case 99: break;
        default: std::abort();
    }
    if (code != 0) return 0;
    const std::string written = first.GetStringFormat();
    ReproductionAction second;
    if (second.SetStringFormat(written) != 0) std::abort();
    if (second.GetStringFormat() != written) std::abort();
    return 0;
}
