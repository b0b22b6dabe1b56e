/*
 * Keeps a single number, the fraction, and converts on the way in and out: setPercentage(25)
 * stores 0.25 and percentage() multiplies by 100 again. No range is enforced.
 */
#pragma once

#include <string>

namespace morvo::math {

// A fraction that reads as a percentage: 1 stands for 100 %.
class Percent {
public:
    // With isDecimal false the value counts as a percentage: Percent(50, false) holds 0.5.
    explicit Percent(double value = 0, bool isDecimal = true) : percent_(isDecimal ? value : value * 0.01) {}

    double percentage() const { return percent_ * 100; }
    void setPercentage(double value) { percent_ = value * 0.01; }
    double decimalPercentage() const { return percent_; }
    void setDecimalPercentage(double value) { percent_ = value; }
    bool equals(const Percent& other) const { return percent_ == other.percent_; }
    Percent clone() const { return Percent(percent_); }
    double valueOf() const { return percent_; }
    std::string toString() const;

private:
    double percent_;
};

}  // namespace morvo::math
