/*
 * Checks that ParseNumberFields splits text at each separator and reads every field as a number of
 * the given form or leaves it without a value. Empty text gives one empty field and a trailing
 * separator an extra one; a '+' sign, spaces, inf, nan and overflowing values give no value, and
 * the Whole form refuses fractions, exponents and too large numbers.
 */
#include "app/command_line/number_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ParseNumberFields, SplitsAtEverySeparatorAndReadsEachFieldAlike) {
    const struct {
        const char* text;
        char separator;
        command_line::NumberForm form;
        std::vector<std::optional<double>> values;  // one per field; none: not a number
    } cases[] = {
        {"1,-2.5,3e3", ',', command_line::NumberForm::Decimal, {1.0, -2.5, 3000.0}},
        {"", ',', command_line::NumberForm::Decimal, {std::nullopt}},
        {"1,,2", ',', command_line::NumberForm::Decimal, {1.0, std::nullopt, 2.0}},
        {"1,", ',', command_line::NumberForm::Decimal, {1.0, std::nullopt}},
        {"+1, 2,3 ", ',', command_line::NumberForm::Decimal, {std::nullopt, std::nullopt, std::nullopt}},
        {"inf,nan,1e999", ',', command_line::NumberForm::Decimal, {std::nullopt, std::nullopt, std::nullopt}},
        {"640x-480", 'x', command_line::NumberForm::Whole, {640.0, -480.0}},
        {"1.5x2e3", 'x', command_line::NumberForm::Whole, {std::nullopt, std::nullopt}},
        {"99999999999999999999x1", 'x', command_line::NumberForm::Whole, {std::nullopt, 1.0}},
    };
    for (const auto& c : cases) {
        const std::vector<command_line::NumberField> fields =
            command_line::ParseNumberFields(c.text, c.separator, c.form);
        ASSERT_EQ(fields.size(), c.values.size()) << c.text;
        for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].value, c.values[i]) << c.text << " #" << i;
    }
    // Each field keeps its own text even when it is not a number: the last field of "ab,c" is "c".
    EXPECT_EQ(command_line::ParseNumberFields("ab,c", ',', command_line::NumberForm::Decimal).back().text, "c");
}

}  // namespace
