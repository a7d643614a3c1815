#pragma once
#include <string>
#include <string_view>

// How the game writes the numbers and counts it composes into sentences: "1 over", "5 overs",
// "1,000 coins", "66.7%". Texts the game quotes as authored never pass through here.
class Wording {
public:
    // The count and the noun that agrees with it: Count(1, "over", "overs") is "1 over".
    static std::string Count(int n, std::string_view singular, std::string_view plural);
    // The noun alone, agreeing with the count: Noun(1, "Four", "Fours") is "Four".
    static std::string Noun(int n, std::string_view singular, std::string_view plural);
    // Digits grouped in threes: 10000 is "10,000", -1500 is "-1,500".
    static std::string Thousands(long long n);
    // A share in percent with at most one decimal, the ".0" dropped: 1/3 is "33.3%", 1/2 "50%".
    static std::string Percent(double percent);
};
