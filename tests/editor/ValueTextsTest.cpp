#include "ValueTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
struct ValueTextCase
{
    const char* formatter;
    juce::String (*format) (double);
    double value;
    std::string expectedUtf8;
};

// Exact UTF-8 bytes of the degree sign.
const std::string degree = "\xC2\xB0";

const ValueTextCase valueTextCases[] {
    { "formatRateHz", formatRateHz, 0.1, "0.10 Hz" },
    { "formatRateHz", formatRateHz, 4.0, "4.00 Hz" },
    { "formatRateHz", formatRateHz, 20.0, "20.00 Hz" },
    { "formatRateHz", formatRateHz, 3.9999998, "4.00 Hz" },
    { "formatRateHz", formatRateHz, 1.005, "1.00 Hz" }, // the double nearest 1.005 lies below it

    { "formatShape", formatShape, 0.0, "SQR" },
    { "formatShape", formatShape, 0.49, "SQR" },
    { "formatShape", formatShape, 0.5, "SQR>TRI" },
    { "formatShape", formatShape, 0.99, "SQR>TRI" },
    { "formatShape", formatShape, 1.0, "TRI" },
    { "formatShape", formatShape, 1.01, "TRI" },
    { "formatShape", formatShape, static_cast<double> (1.01f), "TRI" },
    { "formatShape", formatShape, 1.0100001, "TRI>SIN" },
    { "formatShape", formatShape, 1.02, "TRI>SIN" },
    { "formatShape", formatShape, 1.49, "TRI>SIN" },
    { "formatShape", formatShape, 1.5, "SIN" },
    { "formatShape", formatShape, 2.0, "SIN" },
    { "formatShape", formatShape, std::numeric_limits<double>::quiet_NaN(), "SIN" },

    { "formatSymmetry", formatSymmetry, 0.0, "CTR" },
    { "formatSymmetry", formatSymmetry, -0.0, "CTR" },
    { "formatSymmetry", formatSymmetry, 0.004, "CTR" },
    { "formatSymmetry", formatSymmetry, -0.004, "CTR" },
    { "formatSymmetry", formatSymmetry, 0.0049999, "CTR" },
    { "formatSymmetry", formatSymmetry, -0.0049999, "CTR" },
    { "formatSymmetry", formatSymmetry, 0.005, "+0.01" },
    { "formatSymmetry", formatSymmetry, -0.005, "-0.01" },
    { "formatSymmetry", formatSymmetry, 0.01, "+0.01" },
    { "formatSymmetry", formatSymmetry, static_cast<double> (0.01f), "+0.01" },
    { "formatSymmetry", formatSymmetry, -0.01, "-0.01" },
    { "formatSymmetry", formatSymmetry, 0.25, "+0.25" },
    { "formatSymmetry", formatSymmetry, -0.5, "-0.50" },
    { "formatSymmetry", formatSymmetry, 1.0, "+1.00" },
    { "formatSymmetry", formatSymmetry, -1.0, "-1.00" },

    { "formatSwing", formatSwing, 0.0, "0%" },
    { "formatSwing", formatSwing, 0.29, "29%" },
    { "formatSwing", formatSwing, static_cast<double> (0.29f), "29%" },
    { "formatSwing", formatSwing, 0.125, "12%" }, // halfway goes to even
    { "formatSwing", formatSwing, 0.375, "38%" },
    { "formatSwing", formatSwing, 0.5, "50%" },
    { "formatSwing", formatSwing, 0.995, "100%" },
    { "formatSwing", formatSwing, 1.0, "100%" },

    { "formatPhase", formatPhase, 0.0, "0" + degree },
    { "formatPhase", formatPhase, 0.01, "4" + degree },
    { "formatPhase", formatPhase, static_cast<double> (0.01f), "4" + degree },
    { "formatPhase", formatPhase, 0.0125, "4" + degree }, // exactly 4.5 degrees: halfway goes to even
    { "formatPhase", formatPhase, 0.25, "90" + degree },
    { "formatPhase", formatPhase, 0.99, "356" + degree },
    { "formatPhase", formatPhase, 0.999, "360" + degree },
    { "formatPhase", formatPhase, 1.0, "360" + degree },
};

void PrintTo (const ValueTextCase& c, std::ostream* out)
{
    *out << c.formatter << " (" << juce::String (c.value, 17).toStdString() << ")";
}

class ValueTexts : public ::testing::TestWithParam<ValueTextCase>
{
};

TEST_P (ValueTexts, GiveTheExactText)
{
    const auto& c = GetParam();
    EXPECT_EQ (std::string (c.format (c.value).toRawUTF8()), c.expectedUtf8)
        << c.formatter << " (" << juce::String (c.value, 17).toStdString() << ")";
}

INSTANTIATE_TEST_SUITE_P (Table, ValueTexts, ::testing::ValuesIn (valueTextCases));

} // namespace
