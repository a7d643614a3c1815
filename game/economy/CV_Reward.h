#pragma once
#include <string>

// One prize of the spin wheel (a data asset).
struct CV_Reward {
    std::string _name;                // shown on the wheel and in the prize box
    int value = 0;                    // amount credited
    std::string _sp;                  // picture (sprite name)
    bool addValue = true;             // add to the key's value (else set the key to value)
    std::string prefsValue = "Coins"; // the store key credited
    int priority = 100;               // weight in the draw; 0 or less is never drawn
};
