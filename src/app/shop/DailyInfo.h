#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a daily-sale item gives.
enum class DailyItemType : int { Diamond = 0, Coin = 1, Racket = 2 };

// One item of the daily sale, as the stored line-up text keeps it.
struct DailyInfo {
    DailyInfo() = default;
    DailyInfo(int id, int itemType, int count, int priceType, int price, int soldOut)
        : id(id), itemType(itemType), count(count), priceType(priceType), price(price), soldOut(soldOut) {}

    int id = 0;         // racket id for a racket, 0 otherwise
    int itemType = 0;   // DailyItemType
    int count = 0;      // diamonds or coins given, 1 for a racket
    int priceType = 0;  // 0: paid in diamonds (the only currency the sale prices in)
    int price = 0;      // 0 for a free item
    int soldOut = 0;    // 1 once bought or no longer available

    bool IsRacket() const { return itemType == static_cast<int>(DailyItemType::Racket); }
    // A stored item the sale never makes (another currency, a negative price or count) cannot
    // be priced safely, so it is offered as sold out.
    bool Unsellable() const { return priceType != 0 || price < 0 || count < 0; }

    // Each item's six fields in decimal, each followed by ":", items joined by ",".
    static std::string LineupText(const std::vector<DailyInfo>& lineup);
    // Splits on "," and ":"; a missing, empty or non-decimal field reads 0, further fields are
    // ignored. The empty text is the empty line-up.
    static std::vector<DailyInfo> ReadLineup(std::string_view text);
};
