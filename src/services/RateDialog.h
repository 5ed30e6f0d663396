#pragma once

#include <string>

// The texts the rating dialog shows: one set after matches, one on the title screen, each in
// Japanese and in English (every other language). The server's settings replace most of them.
class RateDialog {
public:
    static std::string TitleStringJP;
    static std::string MessageStringJP;
    static std::string RateButtonStringJP;
    static std::string TitleStringUS;
    static std::string MessageStringUS;
    static std::string RateButtonStringUS;

    static std::string TitleTitleStringJP;
    static std::string TitleMessageStringJP;
    static std::string TitleRateButtonStringJP;
    static std::string TitleTitleStringUS;
    static std::string TitleMessageStringUS;
    static std::string TitleRateButtonStringUS;

    static void ResetStatics();
};
