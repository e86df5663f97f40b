/*
 * Keeps one process-wide NumberFormat in a function-local static. SetNumberFormat overwrites its
 * fields, and LoadRegionalNumberFormat replaces it whole from the environment's numeric locale.
 */
#include "ui/number_format.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace ui {
namespace {

NumberFormat& Settings() {
    static NumberFormat settings;
    return settings;
}

// A separator is usable when it is exactly one ASCII byte.
bool SingleAsciiChar(const char* text) {
    return text != nullptr && text[0] != '\0' && text[1] == '\0' && static_cast<unsigned char>(text[0]) < 0x80;
}

}  // namespace

const NumberFormat& FormatSettings() {
    return Settings();
}

void SetNumberFormat(char decimalSeparator, char thousandSeparator) {
    Settings().DecimalSeparator = decimalSeparator;
    Settings().ThousandSeparator = thousandSeparator;
}

void LoadRegionalNumberFormat() {
    NumberFormat format;
    // The empty name takes the numeric category from the environment into a separate locale
    // object, so the global setlocale state is untouched.
    locale_t regional = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (regional != static_cast<locale_t>(0)) {
        const char* radix = nl_langinfo_l(RADIXCHAR, regional);
        const char* thousands = nl_langinfo_l(THOUSEP, regional);
        if (SingleAsciiChar(radix)) format.DecimalSeparator = radix[0];
        if (SingleAsciiChar(thousands)) format.ThousandSeparator = thousands[0];
        freelocale(regional);
    }
    // The format starts from its defaults, so a failed newlocale or an unusable separator leaves
    // '.' or ',' rather than the earlier setting.
    Settings() = format;
}

}  // namespace ui
