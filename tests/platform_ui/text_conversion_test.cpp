/*
 * Tests text and number conversion under the process number format that SetNumberFormat(decimal,
 * thousand) sets: StrToFloat, its error text, IntToStr, and LoadRegionalNumberFormat reading the
 * format from the locale set in the environment. The locale tests need a German locale, taken from
 * the system or built once with localedef into a temporary folder, and are skipped when neither
 * works. The fixture sets the point format before and after each test, so a test that changes it
 * does not affect the others.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "ui/number_format.h"
#include "ui/text_conversion.h"

namespace {

// Restores the process number format after each test.
class TextConversionTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SetNumberFormat('.', ','); }
    void TearDown() override { ui::SetNumberFormat('.', ','); }
};

TEST_F(TextConversionTest, AcceptsNumbersInTheProcessFormat) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.2", 1.2}, {"0", 0.0},  {"-3.5", -3.5},  {"+2", 2.0},      {"  7.25 ", 7.25},
        {".5", 0.5},  {"5.", 5.0}, {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"-0.001", -0.001},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ui::StrToFloat(c.text), c.value) << c.text;
    }
}

TEST_F(TextConversionTest, RejectsTextThatIsNotANumber) {
    // "1,2" is rejected even though ',' is the thousand separator; infinities, NaN, hexadecimal
    // and the out-of-range "1e999" are rejected as well.
    const char* cases[] = {"",   " ", "abc", "1.2abc", "1,2",  "1.2.3", "--1",  "e5",
                           "1e", ".", "inf", "nan",    "0x10", "1 2",   "1e999"};
    for (const char* text : cases) {
        EXPECT_THROW(ui::StrToFloat(text), ui::ConvertError) << "'" << text << "'";
    }
}

TEST_F(TextConversionTest, ErrorMessageQuotesTheText) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        try {
            ui::StrToFloat(c.text);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const ui::ConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(TextConversionTest, CommaFormatReadsCommaAndRejectsPoint) {
    ui::SetNumberFormat(',', '.');
    EXPECT_DOUBLE_EQ(ui::StrToFloat("1,5"), 1.5);
    EXPECT_THROW(ui::StrToFloat("1.5"), ui::ConvertError);
}

TEST_F(TextConversionTest, IntToStrWritesDecimal) {
    EXPECT_EQ(ui::IntToStr(1204), "1204");
    EXPECT_EQ(ui::IntToStr(-7), "-7");
    EXPECT_EQ(ui::IntToStr(0), "0");
}

// A locale folder made for this test process, removed when it ends.
struct PrivateLocaleFolder {
    // The process id in the name keeps test processes running in parallel from sharing a folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tr4_ui_test_locales_" + std::to_string(getpid()));
    ~PrivateLocaleFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ignored);
    }
};

// A German locale, whose decimal separator is a comma: the system's if
// installed, else one compiled with localedef into a private folder that
// LOCPATH points to. Empty when neither works.
std::string MakeGermanLocale() {
    const char* name = "de_DE.UTF-8";
    // Only tests whether the numeric part of the locale can be loaded; a null locale_t means it
    // cannot.
    locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) {
        // Static, so the folder is removed at process exit, after the last test that used the
        // locale.
        static PrivateLocaleFolder folder;
        std::filesystem::create_directories(folder.path);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder.path / name).string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return "";  // 1: warnings only
        // LOCPATH points the C library at the private folder for the rest of the process.
        setenv("LOCPATH", folder.path.c_str(), 1);
        probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (probe == static_cast<locale_t>(0)) return "";
    }
    freelocale(probe);
    return name;
}

const std::string& GermanLocale() {
    // Static, so localedef runs at most once per process.
    static const std::string name = MakeGermanLocale();
    return name;
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // Saves the earlier value so that the destructor can restore it, or unset the variable if it
    // had none. Only the pointer to the name is kept, so the name must outlive the object.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool hadOld_;
    std::string old_;
};

TEST_F(TextConversionTest, RegionalSettingsWithCommaAreRead) {
    const std::string german = GermanLocale();
    if (german.empty()) GTEST_SKIP() << "no de_DE locale and localedef could not make one";
    ScopedEnv lcAll("LC_ALL", german);
    // Reads the number format from the LC_ALL value just set.
    ui::LoadRegionalNumberFormat();
    EXPECT_EQ(ui::FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(ui::FormatSettings().ThousandSeparator, '.');
    EXPECT_DOUBLE_EQ(ui::StrToFloat("1,2"), 1.2);
}

TEST_F(TextConversionTest, PointFormatHoldsUnderACommaLocale) {
    const std::string german = GermanLocale();
    if (german.empty()) GTEST_SKIP() << "no de_DE locale and localedef could not make one";
    ScopedEnv lcAll("LC_ALL", german);
    ui::LoadRegionalNumberFormat();
    // Also switches the C library's numeric locale, to prove the locale really uses a comma.
    ASSERT_NE(std::setlocale(LC_NUMERIC, german.c_str()), nullptr);
    // The C library now reads "1.2" as 1: the locale really uses a comma.
    EXPECT_DOUBLE_EQ(std::strtod("1.2", nullptr), 1.0);

    // The explicit point format wins over the locale: "1.2" parses although strtod now reads it as
    // 1.
    ui::SetNumberFormat('.', ',');
    EXPECT_DOUBLE_EQ(ui::StrToFloat("1.2"), 1.2);
    EXPECT_THROW(ui::StrToFloat("1,2"), ui::ConvertError);
    // Puts back the C locale so that later tests' strtod is not affected.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
