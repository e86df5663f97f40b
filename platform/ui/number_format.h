// Process-wide number format used by the text/number conversions.
#pragma once

namespace ui {

struct NumberFormat {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// The format every conversion of this process uses.
const NumberFormat& FormatSettings();
void SetNumberFormat(char decimalSeparator, char thousandSeparator);

// Reads the user's regional numeric settings (LC_ALL / LC_NUMERIC / LANG)
// into the process format, without changing the C library's own locale.
// Separators that are not one ASCII character keep their defaults.
void LoadRegionalNumberFormat();

}  // namespace ui
