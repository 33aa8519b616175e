/*
 * Converts date-times between tick counts since year 1, calendar fields and two text forms.
 * Reading a value goes through ToCivil, which splits ticks into fields for the accessors and the
 * writers. Parsing runs the other way: a Cursor reads numbers and separators, IsValidCivil checks
 * the fields, and FromCivil turns them into ticks. FromCivil checks nothing itself, so the
 * validity test has to come first. Text with a UTC offset and clock instants also pass through the
 * machine's time zone, so the same text can give different ticks on machines in different zones.
 */
#include "engine/DateTime.h"

#include <date/date.h>

#include <array>
#include <cctype>
#include <ctime>

namespace fe::engine {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t SecondsPerDay = 86'400;

// 0001-01-01 as a day count of the proleptic Gregorian calendar used by the date library.
const date::sys_days& FirstDay() {
    static const date::sys_days first = date::sys_days{date::year{1} / date::January / 1};
    return first;
}

// Seconds from 0001-01-01 00:00:00 to the Unix epoch.
std::int64_t EpochSeconds() {
    // The distance is 719,162 days, or 62,135,596,800 seconds. Adding it turns a Unix second into
    // a second since year 1, and subtracting it goes back.
    static const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(date::sys_days{} - FirstDay())
                                            .count();
    return seconds;
}

// Division that rounds down, where C++ rounds toward zero. For -5,000,000 / 10,000,000 the plain
// quotient is 0 and this gives -1, so the remainder left to the caller is never negative for a
// positive b. Half a second before the epoch thus becomes second -1 plus 5,000,000 ticks.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Ticks split into calendar and clock fields. The fraction is what is left below a whole second,
// in ticks from 0 to 9,999,999.
struct Civil {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    std::int64_t fraction;
};

Civil ToCivil(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, DateTime::TicksPerDay);
    // Time of day in ticks, from 0 up to but not including one day, because days was rounded down.
    std::int64_t rest = ticks - days * DateTime::TicksPerDay;
    const date::year_month_day ymd{FirstDay() + date::days{days}};
    Civil c{};
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Units are peeled off from the smallest up, and each division must follow the remainder taken
    // before it. For 12:34:56 the rest is 45,296 seconds: 56 seconds remain and 754 minutes go on,
    // which give 34 minutes and 12 hours.
    c.fraction = rest % DateTime::TicksPerSecond;
    rest /= DateTime::TicksPerSecond;
    c.second = static_cast<int>(rest % 60);
    rest /= 60;
    c.minute = static_cast<int>(rest % 60);
    c.hour = static_cast<int>(rest / 60);
    return c;
}

// The year, month and day bounds come first because month and day are cast to unsigned below,
// where a negative number would turn into a large one. The date library's ok() then rejects days
// the month lacks, such as 30 February or 29 February in a common year. Second 60 is refused, so a
// leap second cannot be read.
bool IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    return ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The machine's offset from UTC, in seconds, at the given Unix second.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // The offset includes daylight saving time in force at that moment, so it must be asked for
    // each instant and not once for the machine. If the conversion fails, the time is treated as
    // UTC.
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

// Writes value in decimal, padded with zeros on the left to at least width digits: 5 with width 2
// gives "05". A longer number is written whole, not cut. The value must not be negative, since its
// remainders would not map to digit characters.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    std::array<char, 20> buffer{};
    int n = 0;
    // Digits come out last one first, so the buffer is emptied backwards below. The loop body runs
    // once even for 0, which therefore still yields a digit.
    do {
        buffer[static_cast<std::size_t>(n++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 20);
    for (int i = n; i < width; ++i) {
        out.push_back('0');
    }
    while (n > 0) {
        out.push_back(buffer[static_cast<std::size_t>(--n)]);
    }
}

void AppendDateAndTime(std::string& out, const Civil& c, char separator) {
    AppendDigits(out, c.year, 4);
    out.push_back('-');
    AppendDigits(out, c.month, 2);
    out.push_back('-');
    AppendDigits(out, c.day, 2);
    out.push_back(separator);
    AppendDigits(out, c.hour, 2);
    out.push_back(':');
    AppendDigits(out, c.minute, 2);
    out.push_back(':');
    AppendDigits(out, c.second, 2);
}

// A small cursor over the text being parsed; every reader consumes only on success.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }

    bool Take(char c) {
        // Peek returns a null character at the end of the text, so AtEnd is needed to keep
        // Take('\0') from matching there and moving past the end.
        if (Peek() != c || AtEnd()) {
            return false;
        }
        ++_pos;
        return true;
    }

    // Reads between minDigits and maxDigits decimal digits; the count read goes to digits.
    std::optional<int> Number(int minDigits, int maxDigits, int* digits = nullptr) {
        int value = 0;
        int n = 0;
        while (n < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            value = value * 10 + (_text[_pos] - '0');
            ++_pos;
            ++n;
        }
        // A digit following the longest allowed run is a failure, not the start of the next field:
        // "12345" read as a four-digit year is refused instead of giving 1234. The position goes
        // back to the first digit, and digits is left untouched.
        if (n < minDigits || (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())))) {
            _pos -= static_cast<std::size_t>(n);
            return std::nullopt;
        }
        if (digits != nullptr) {
            *digits = n;
        }
        return value;
    }

    // Returns whether at least one space was passed, which lets callers demand a gap. Tabs do not
    // count.
    bool SkipSpaces() {
        const std::size_t start = _pos;
        while (Peek() == ' ' && !AtEnd()) {
            ++_pos;
        }
        return _pos > start;
    }

    // Only the text is converted to upper case, so word itself must be given in capitals.
    bool TakeWordIgnoringCase(std::string_view word) {
        if (_text.size() - _pos < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(_text[_pos + i])) != word[i]) {
                return false;
            }
        }
        _pos += word.size();
        return true;
    }

    std::size_t Position() const { return _pos; }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Time of day on the 24-hour clock; the defaults mean midnight, which is what a date text without
// a time gets.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "H:mm" or "H:mm:ss", optionally followed by " AM"/" PM" when twelveHour is allowed.
std::optional<ClockTime> ReadClockTime(Cursor& cursor, bool twelveHourAllowed) {
    ClockTime t;
    const auto hour = cursor.Number(1, 2);
    if (!hour || !cursor.Take(':')) {
        return std::nullopt;
    }
    const auto minute = cursor.Number(2, 2);
    if (!minute) {
        return std::nullopt;
    }
    t.hour = *hour;
    t.minute = *minute;
    if (cursor.Take(':')) {
        const auto second = cursor.Number(2, 2);
        if (!second) {
            return std::nullopt;
        }
        t.second = *second;
    }
    // Once a space follows the time, AM or PM must come next, or the text is refused. Without a
    // space the hour is taken as a 24-hour one. Its range is not checked here, so the caller has
    // to pass the result through IsValidCivil.
    if (twelveHourAllowed && cursor.SkipSpaces()) {
        const bool am = cursor.TakeWordIgnoringCase("AM");
        const bool pm = !am && cursor.TakeWordIgnoringCase("PM");
        if (!am && !pm) {
            return std::nullopt;
        }
        if (t.hour < 1 || t.hour > 12) {
            return std::nullopt;
        }
        // Hour 12 counts as 0 before the afternoon is added: 12 AM becomes 0, 12 PM becomes 12 and
        // 1 PM becomes 13.
        t.hour = (t.hour % 12) + (pm ? 12 : 0);
    }
    return t;
}

}  // namespace

// The fields must already form a real date. Whole days since year 1 and the seconds of the day are
// scaled to ticks and added: 0001-01-02 00:00:01 gives 864,000,000,000 + 10,000,000 ticks.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks,
                             std::optional<int> offsetMinutes) {
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    const std::int64_t days = (date::sys_days{ymd} - FirstDay()).count();
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond + fractionTicks, offsetMinutes);
}

DateTime DateTime::FromUnixLocal(std::chrono::system_clock::time_point instant) {
    const auto sinceEpoch = std::chrono::duration_cast<TimeSpan>(instant.time_since_epoch()).count();
    // Rounding down keeps the fraction positive for instants before 1970 as well, so it can simply
    // be added back after the shift to local time.
    const std::int64_t unixSeconds = FloorDiv(sinceEpoch, TicksPerSecond);
    const std::int64_t fraction = sinceEpoch - unixSeconds * TicksPerSecond;
    const std::int64_t offset = LocalOffsetSeconds(unixSeconds);
    const std::int64_t localSeconds = unixSeconds + offset + EpochSeconds();
    return DateTime(localSeconds * TicksPerSecond + fraction, static_cast<int>(offset / 60));
}

// Each accessor repeats the whole calendar conversion, so code that needs several fields does
// better to call ToCivil once, as the text writers do.
int DateTime::Year() const { return ToCivil(_ticks).year; }
int DateTime::Month() const { return ToCivil(_ticks).month; }
int DateTime::Day() const { return ToCivil(_ticks).day; }
int DateTime::Hour() const { return ToCivil(_ticks).hour; }
int DateTime::Minute() const { return ToCivil(_ticks).minute; }
int DateTime::Second() const { return ToCivil(_ticks).second; }
std::int64_t DateTime::FractionTicks() const { return ToCivil(_ticks).fraction; }

std::string DateTime::ToIso8601() const {
    std::string out;
    // The longest result has 33 characters: 19 for date and time, 8 for the point and fraction, 6
    // for the offset.
    out.reserve(33);
    const Civil c = ToCivil(_ticks);
    AppendDateAndTime(out, c, 'T');
    // The default stands for "never set" and carries neither fraction nor offset.
    if (IsDefault()) {
        return out;
    }
    if (c.fraction != 0) {
        // Each trailing zero dropped also narrows the width, which keeps the leading zeros right:
        // 5,000 ticks become 5 with width 4, written ".0005". The loop ends because the fraction
        // is not zero.
        std::int64_t fraction = c.fraction;
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out.push_back('.');
        AppendDigits(out, fraction, digits);
    }
    if (_offsetMinutes) {
        const int offset = *_offsetMinutes;
        // The sign is written apart from the hours, since -30 minutes has 0 whole hours and would
        // otherwise lose it: it comes out as "-00:30".
        const int magnitude = offset < 0 ? -offset : offset;
        out.push_back(offset < 0 ? '-' : '+');
        AppendDigits(out, magnitude / 60, 2);
        out.push_back(':');
        AppendDigits(out, magnitude % 60, 2);
    }
    return out;
}

// Seconds may be missing, and so may the whole time, which then is midnight. A fraction is read
// only after seconds, and an offset only after a time, so a bare date followed by "Z" fails the
// end-of-text check.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Cursor cursor(text);
    const auto year = cursor.Number(4, 4);
    if (!year || !cursor.Take('-')) {
        return std::nullopt;
    }
    const auto month = cursor.Number(2, 2);
    if (!month || !cursor.Take('-')) {
        return std::nullopt;
    }
    const auto day = cursor.Number(2, 2);
    if (!day) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    std::optional<int> offsetMinutes;
    if (cursor.Take('T')) {
        const auto h = cursor.Number(2, 2);
        if (!h || !cursor.Take(':')) {
            return std::nullopt;
        }
        const auto m = cursor.Number(2, 2);
        if (!m) {
            return std::nullopt;
        }
        hour = *h;
        minute = *m;
        if (cursor.Take(':')) {
            const auto s = cursor.Number(2, 2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
            if (cursor.Take('.')) {
                int digits = 0;
                const auto f = cursor.Number(1, 7, &digits);
                if (!f) {
                    return std::nullopt;
                }
                fraction = *f;
                // Scales the digits read to ticks: ".25" is read as 25 with two digits and becomes
                // 2,500,000.
                for (int i = digits; i < 7; ++i) {
                    fraction *= 10;
                }
            }
        }
        if (cursor.Take('Z')) {
            offsetMinutes = 0;
        } else if (cursor.Peek() == '+' || cursor.Peek() == '-') {
            const bool negative = cursor.Peek() == '-';
            cursor.Take(cursor.Peek());
            const auto oh = cursor.Number(2, 2);
            if (!oh || !cursor.Take(':')) {
                return std::nullopt;
            }
            const auto om = cursor.Number(2, 2);
            // Offsets up to 14:59 either way are accepted. The sign applies to hours and minutes
            // together, so "-01:30" gives -90.
            if (!om || *oh > 14 || *om > 59) {
                return std::nullopt;
            }
            offsetMinutes = (negative ? -1 : 1) * (*oh * 60 + *om);
        }
    }
    if (!cursor.AtEnd() || !IsValidCivil(*year, *month, *day, hour, minute, second)) {
        return std::nullopt;
    }
    const DateTime written = FromCivil(*year, *month, *day, hour, minute, second, fraction);
    // Without an offset the reading is kept as written, and the result carries no offset either.
    if (!offsetMinutes) {
        return written;
    }
    // The instant is kept; its wall-clock reading becomes this machine's local time then.
    const std::int64_t wholeSeconds = FloorDiv(written._ticks, TicksPerSecond);
    // The written offset is taken off first, because the machine's offset has to be looked up for
    // the UTC instant. With "12:00+02:00" on a machine at +01:00, the instant is 10:00 UTC and the
    // result 11:00.
    const std::int64_t unixSeconds = wholeSeconds - EpochSeconds() - static_cast<std::int64_t>(*offsetMinutes) * 60;
    const std::int64_t localOffset = LocalOffsetSeconds(unixSeconds);
    // Worked out in ticks so that the fraction survives. The sum stays a plain number until it is
    // checked, since the DateTime constructor would move a value outside the range to its nearest
    // end instead of refusing it.
    const std::int64_t ticks = written._ticks - static_cast<std::int64_t>(*offsetMinutes) * TicksPerMinute +
                               localOffset * TicksPerSecond;
    // A reading that lands before year 1 or after 9999 in local time names no date the game can hold.
    if (ticks < 0 || ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks, static_cast<int>(localOffset / 60));
}

// The fraction is cut off, not rounded, and the offset is not written, so reading the text back
// gives the same wall-clock second without an offset.
std::string DateTime::ToSettingsText() const {
    std::string out;
    out.reserve(19);
    AppendDateAndTime(out, ToCivil(_ticks), ' ');
    return out;
}

std::optional<DateTime> DateTime::ParseSettingsText(std::string_view text) {
    Cursor cursor(Trim(text));
    int firstDigits = 0;
    const auto first = cursor.Number(1, 4, &firstDigits);
    if (!first) {
        return std::nullopt;
    }
    const char separator = cursor.Peek();
    if (separator != '-' && separator != '/' && separator != '.') {
        return std::nullopt;
    }
    cursor.Take(separator);
    const auto second = cursor.Number(1, 2);
    // The second separator must equal the first, so "1337/3-3" is refused.
    if (!second || !cursor.Take(separator)) {
        return std::nullopt;
    }
    // The length of the first number decides the field order. Four digits mean a year; otherwise
    // the year comes last and must have exactly four digits.
    const bool yearFirst = firstDigits == 4;
    int thirdDigits = 0;
    const auto third = yearFirst ? cursor.Number(1, 2) : cursor.Number(4, 4, &thirdDigits);
    if (!third) {
        return std::nullopt;
    }

    int year = 0;
    int month = 0;
    int day = 0;
    bool twelveHourAllowed = false;
    if (yearFirst) {
        // "yyyy-MM-dd" (the form written now) and "yyyy/M/d" (the older default text).
        if (separator == '.') {
            return std::nullopt;
        }
        year = *first;
        month = *second;
        day = *third;
    } else if (firstDigits <= 2 && separator == '/') {
        // "M/d/yyyy", with a 12-hour or 24-hour clock.
        month = *first;
        // The separator settles which of day and month comes first: "3/4/1337" is 4 March, while
        // "3.4.1337" is 3 April.
        day = *second;
        year = *third;
        twelveHourAllowed = true;
    } else if (firstDigits <= 2 && separator == '.') {
        day = *first;
        month = *second;
        year = *third;
    } else {
        // Reached by a first number of three digits, and by dashes in a date that does not begin
        // with the year, such as "03-04-1337".
        return std::nullopt;
    }

    ClockTime time;
    if (!cursor.AtEnd()) {
        if (!cursor.SkipSpaces()) {
            return std::nullopt;
        }
        const auto read = ReadClockTime(cursor, twelveHourAllowed);
        if (!read) {
            return std::nullopt;
        }
        time = *read;
    }
    // Leftover text makes the whole date invalid. A "PM" after a dashed date ends up here, because
    // the 12-hour clock is allowed only in the month-first slash form.
    if (!cursor.AtEnd() || !IsValidCivil(year, month, day, time.hour, time.minute, time.second)) {
        return std::nullopt;
    }
    return FromCivil(year, month, day, time.hour, time.minute, time.second);
}

}  // namespace fe::engine
