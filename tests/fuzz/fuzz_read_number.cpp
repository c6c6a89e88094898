// libFuzzer target: ReadNumber against a reference reading of the same rule,
// written here from the rule alone, in plain C++.
//
// The rule: blanks (space, tab, line feed) are skipped wherever they stand;
// then an optional sign, digits, and an optional point with more digits are
// read up to the first character that cannot continue the number; no digit
// at all reads 0; the value goes to the nearest integer, a half to the even
// one; and it is held to the signed 16-bit range.

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameRecord.h"

namespace {

constexpr int kLowest = -32768;
constexpr int kHighest = 32767;

// The number's characters with the blanks taken out, up to where it stops.
struct NumberText {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

NumberText Scan(const std::u16string& text) {
    std::u16string packed;
    for (char16_t c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            packed += c;
        }
    }
    NumberText number;
    std::size_t at = 0;
    if (at < packed.size() && (packed[at] == u'+' || packed[at] == u'-')) {
        number.negative = packed[at] == u'-';
        ++at;
    }
    while (at < packed.size() && packed[at] >= u'0' && packed[at] <= u'9') {
        number.whole += static_cast<char>(packed[at++]);
    }
    if (at < packed.size() && packed[at] == u'.') {
        ++at;
        while (at < packed.size() && packed[at] >= u'0' && packed[at] <= u'9') {
            number.fraction += static_cast<char>(packed[at++]);
        }
    }
    return number;
}

int ReferenceReadNumber(const std::u16string& text) {
    NumberText number = Scan(text);
    const std::size_t firstNonZero = number.whole.find_first_not_of('0');
    const std::string whole =
        firstNonZero == std::string::npos ? std::string() : number.whole.substr(firstNonZero);
    // Seven significant digits are past either end of the range already.
    if (whole.size() > 6) {
        return number.negative ? kLowest : kHighest;
    }
    long magnitude = whole.empty() ? 0 : std::stol(whole);

    // Against one half: the fraction without its trailing zeros is above
    // "5", equal to it, or below it.
    std::string fraction = number.fraction;
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    const int versusHalf = fraction.empty()            ? -1
                           : fraction.compare("5") < 0 ? -1
                           : fraction == "5"           ? 0
                                                       : 1;
    if (versusHalf > 0 || (versusHalf == 0 && magnitude % 2 == 1)) {
        ++magnitude;
    }
    const long value = number.negative ? -magnitude : magnitude;
    return value < kLowest ? kLowest : value > kHighest ? kHighest : static_cast<int>(value);
}

void Compare(const QString& text, const char* decodedAs) {
    const std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()));
    const int expected = ReferenceReadNumber(units);
    const int actual = ReadNumber(text);
    if (actual == expected) {
        return;
    }
    std::fprintf(stderr,
                 "ReadNumber disagrees (input read as %s): got %d, expected %d\ntext:", decodedAs,
                 actual, expected);
    for (char16_t c : units) {
        std::fprintf(stderr, " U+%04X", static_cast<unsigned>(c));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Compare(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
            "UTF-8");
    // The same bytes as UTF-16 code units, lone surrogates and all.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    Compare(
        QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())),
        "UTF-16");
    return 0;
}
