// Dates and times in the formats of the user's language.
#include <string>
#include <vector>

#include "platform/system/last_error.h"
#include "platform/system/locale.h"

namespace {

// Name tables indexed directly by computed values: a day by the result of DayOfWeek, a month by
// wMonth - 1. Three-letter fields take the short forms, longer ones the full forms.
struct CalendarNames {
    const wchar_t* days[7]; // Sunday first
    const wchar_t* shortDays[7];
    const wchar_t* months[12];
    const wchar_t* shortMonths[12];
};

// One row of defaults for a language. The three pictures apply when the caller passes none; the
// names and markers are used with a caller's picture as well.
struct LocaleFormats {
    WORD primary;
    WORD sub; // 0: any sub-language of the primary one
    const wchar_t* longDate;
    const wchar_t* shortDate;
    const wchar_t* time;
    const CalendarNames* names;
    // Where both markers are empty, a t field in a caller's picture prints nothing.
    const wchar_t* am;
    const wchar_t* pm;
};

const CalendarNames kEnglishNames = {
    {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
    {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"},
    {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August", L"September", L"October",
     L"November", L"December"},
    {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"}};

const CalendarNames kFrenchNames = {
    {L"dimanche", L"lundi", L"mardi", L"mercredi", L"jeudi", L"vendredi", L"samedi"},
    {L"dim.", L"lun.", L"mar.", L"mer.", L"jeu.", L"ven.", L"sam."},
    {L"janvier", L"février", L"mars", L"avril", L"mai", L"juin", L"juillet", L"août", L"septembre", L"octobre",
     L"novembre", L"décembre"},
    {L"janv.", L"févr.", L"mars", L"avr.", L"mai", L"juin", L"juil.", L"août", L"sept.", L"oct.", L"nov.", L"déc."}};

const CalendarNames kGermanNames = {
    {L"Sonntag", L"Montag", L"Dienstag", L"Mittwoch", L"Donnerstag", L"Freitag", L"Samstag"},
    {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"},
    {L"Januar", L"Februar", L"März", L"April", L"Mai", L"Juni", L"Juli", L"August", L"September", L"Oktober",
     L"November", L"Dezember"},
    {L"Jan", L"Feb", L"Mär", L"Apr", L"Mai", L"Jun", L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez"}};

const CalendarNames kSpanishNames = {
    {L"domingo", L"lunes", L"martes", L"miércoles", L"jueves", L"viernes", L"sábado"},
    {L"dom.", L"lun.", L"mar.", L"mié.", L"jue.", L"vie.", L"sáb."},
    {L"enero", L"febrero", L"marzo", L"abril", L"mayo", L"junio", L"julio", L"agosto", L"septiembre", L"octubre",
     L"noviembre", L"diciembre"},
    {L"ene.", L"feb.", L"mar.", L"abr.", L"may.", L"jun.", L"jul.", L"ago.", L"sep.", L"oct.", L"nov.", L"dic."}};

const CalendarNames kItalianNames = {
    {L"domenica", L"lunedì", L"martedì", L"mercoledì", L"giovedì", L"venerdì", L"sabato"},
    {L"dom", L"lun", L"mar", L"mer", L"gio", L"ven", L"sab"},
    {L"gennaio", L"febbraio", L"marzo", L"aprile", L"maggio", L"giugno", L"luglio", L"agosto", L"settembre",
     L"ottobre", L"novembre", L"dicembre"},
    {L"gen", L"feb", L"mar", L"apr", L"mag", L"giu", L"lug", L"ago", L"set", L"ott", L"nov", L"dic"}};

// The languages the program comes in; any other takes the first row.
const LocaleFormats kLocaleFormats[] = {
    {LANG_ENGLISH, 1, L"dddd, MMMM d, yyyy", L"M/d/yyyy", L"h:mm:ss tt", &kEnglishNames, L"AM", L"PM"},
    {LANG_ENGLISH, 0, L"dd MMMM yyyy", L"dd/MM/yyyy", L"HH:mm:ss", &kEnglishNames, L"AM", L"PM"},
    {LANG_FRENCH, 0, L"dddd d MMMM yyyy", L"dd/MM/yyyy", L"HH:mm:ss", &kFrenchNames, L"", L""},
    {LANG_GERMAN, 0, L"dddd, d. MMMM yyyy", L"dd.MM.yyyy", L"HH:mm:ss", &kGermanNames, L"", L""},
    {LANG_SPANISH, 0, L"dddd, d' de 'MMMM' de 'yyyy", L"dd/MM/yyyy", L"H:mm:ss", &kSpanishNames, L"", L""},
    {LANG_ITALIAN, 0, L"dddd d MMMM yyyy", L"dd/MM/yyyy", L"HH:mm:ss", &kItalianNames, L"", L""},
};

// Prefers a row that matches language and sub-language, then the language's row with sub 0, then
// the first row. English with sub-language 2 therefore takes the second row, and a language absent
// from the table takes the first.
const LocaleFormats& FormatsFor(LCID locale)
{
    // The default identifiers and 0 name no language themselves, so they are replaced by the
    // user's locale.
    const LANGID id = (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0)
                          ? LANGIDFROMLCID(GetUserDefaultLCID())
                          : LANGIDFROMLCID(locale);
    const LocaleFormats* best = &kLocaleFormats[0];
    for (const LocaleFormats& f : kLocaleFormats) {
        if (f.primary != PRIMARYLANGID(id)) continue;
        if (f.sub == SUBLANGID(id)) return f;
        // Remembered instead of returned, so an exact match further down the table can still win.
        if (f.sub == 0) best = &f;
    }
    return *best;
}

// A picture split into fields (a run of one letter) and literal text.
struct Element {
    // Decides which members count: letter and count for a field, text for a literal.
    bool field;
    wchar_t letter;
    int count;
    std::wstring text;
};

// Only the given letters form fields; other characters are literal text. With the letters hHmst,
// "h:mm tt" becomes h once, ":", m twice, " ", t twice.
std::vector<Element> ParsePicture(const std::wstring& picture, const std::wstring& letters)
{
    std::vector<Element> elements;
    auto literal = [&](wchar_t c) {
        // Adjacent literal characters share one element, whether quoted or not, so DropFields can
        // remove a whole separator at once.
        if (elements.empty() || elements.back().field) elements.push_back({false, 0, 0, {}});
        elements.back().text += c;
    };
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            ++i;
            // Two quotes in a row outside a quoted section stand for one quote character.
            if (i < picture.size() && picture[i] == L'\'') { literal(L'\''); ++i; continue; }
            // A quoted section that is not closed takes the rest of the picture as literal text.
            while (i < picture.size()) {
                if (picture[i] == L'\'') {
                    // Inside a quoted section a doubled quote is also one quote character and does
                    // not end the section.
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'') { literal(L'\''); i += 2; continue; }
                    ++i;
                    break;
                }
                literal(picture[i++]);
            }
        } else if (letters.find(c) != std::wstring::npos) {
            // The length of the run selects the form in FormatField, so "d" and "dddd" are one
            // field each, not one and four.
            std::size_t j = i;
            while (j < picture.size() && picture[j] == c) ++j;
            elements.push_back({true, c, static_cast<int>(j - i), {}});
            i = j;
        } else {
            literal(c);
            ++i;
        }
    }
    return elements;
}

// Drops the fields of the given letters with the separator that precedes them
// (or follows them, for a leading field).
void DropFields(std::vector<Element>& elements, const std::wstring& letters)
{
    // The index moves on only past elements that stay, because an erase brings the next one into
    // place. Dropping s from "h:mm:ss tt" removes the second ":" and the seconds, which leaves
    // "h:mm tt".
    for (std::size_t i = 0; i < elements.size();) {
        if (!elements[i].field || letters.find(elements[i].letter) == std::wstring::npos) { ++i; continue; }
        if (i > 0 && !elements[i - 1].field) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i - 1), elements.begin() + static_cast<std::ptrdiff_t>(i + 1));
            // Two elements went, starting one before i, so the next unread element now sits at i -
            // 1.
            --i;
        } else if (i + 1 < elements.size() && !elements[i + 1].field) {
            // With no literal before it, the field takes the following one along: "tt h:mm"
            // without t becomes "h:mm", with no leading space.
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i), elements.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
std::wstring Number(int value, int width)
{
    std::wstring digits = std::to_wstring(value);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), L'0');
    return digits;
}

// Day of the week of a Gregorian date, 0 for Sunday.
int DayOfWeek(int year, int month, int day)
{
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, which puts the leap day at the
    // end of the counted year. For 1 January 2024 the sum is 2023 + 505 - 20 + 5 + 0 + 1 = 2514,
    // and its remainder by 7 is 1, Monday.
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

std::wstring FormatField(const Element& e, const SYSTEMTIME& t, const LocaleFormats& f)
{
    // The weekday is worked out from the date, so wDayOfWeek as filled in by the caller has no
    // influence. The month must already be within 1 to 12, since it indexes tables here and below.
    const int dow = DayOfWeek(t.wYear, t.wMonth, t.wDay);
    switch (e.letter) {
    case L'd':
        if (e.count >= 4) return f.names->days[dow];
        if (e.count == 3) return f.names->shortDays[dow];
        return Number(t.wDay, e.count);
    case L'M':
        if (e.count >= 4) return f.names->months[t.wMonth - 1];
        if (e.count == 3) return f.names->shortMonths[t.wMonth - 1];
        return Number(t.wMonth, e.count);
    case L'y':
        // For 2005, "y" gives "5", "yy" gives "05", and three or more letters give "2005".
        if (e.count <= 2) return Number(t.wYear % 100, e.count);
        return Number(t.wYear, 4);
    // Recognised as a field so that the letter itself does not show up in the output.
    case L'g': return L"";
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    case L'h': return Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, e.count >= 2 ? 2 : 1);
    case L'H': return Number(t.wHour, e.count >= 2 ? 2 : 1);
    case L'm': return Number(t.wMinute, e.count >= 2 ? 2 : 1);
    case L's': return Number(t.wSecond, e.count >= 2 ? 2 : 1);
    case L't': {
        const std::wstring marker = t.wHour < 12 ? f.am : f.pm;
        // A single t keeps the first character of the marker, "P" for "PM"; an empty marker stays
        // empty.
        return e.count == 1 ? marker.substr(0, 1) : marker;
    }
    default: return L"";
    }
}

bool IsValid(const SYSTEMTIME& t)
{
    // February is listed with 29 days; the leap-year test below refuses the 29th in other years.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wYear < 1601 || t.wYear > 30827) return false;
    // By this rule 2000 is a leap year and 1900 is not.
    const bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
    if (t.wDay > kDays[t.wMonth - 1] || (t.wMonth == 2 && t.wDay == 29 && !leap)) return false;
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

// Counts include the terminator, so "10:30" needs 6. A size of 0 asks for the needed length and
// leaves out untouched, so it may be null then; a buffer that is too small gets nothing written.
int CopyResult(const std::wstring& text, LPWSTR out, int outChars)
{
    const int needed = static_cast<int>(text.size()) + 1;
    if (outChars == 0) return needed;
    if (out == nullptr || outChars < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    text.copy(out, text.size());
    // std::wstring::copy does not write a terminator, so it is added here.
    out[text.size()] = L'\0';
    return needed;
}

// Shared path of the date and time calls: validate, split the picture, drop unwanted fields, then
// render what is left. A null time means the current local time.
int Format(LCID locale, const SYSTEMTIME* given, const std::wstring& picture, const std::wstring& letters,
           const std::wstring& dropped, LPWSTR out, int outChars)
{
    if (outChars < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SYSTEMTIME t{};
    if (given) t = *given;
    else GetLocalTime(&t);
    // The date part is checked for time pictures too, because FormatField computes the weekday
    // before it looks at the letter.
    if (!IsValid(t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const LocaleFormats& formats = FormatsFor(locale);
    std::vector<Element> elements = ParsePicture(picture, letters);
    // Fields go before rendering, while separators can still be told apart from field output.
    DropFields(elements, dropped);
    std::wstring text;
    for (const Element& e : elements) text += e.field ? FormatField(e, t, formats) : e.text;
    return CopyResult(text, out, outChars);
}

} // namespace

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int outChars)
{
    const LocaleFormats& formats = FormatsFor(locale);
    // A picture from the caller wins over the flags.
    const std::wstring chosen = picture ? picture : (flags & DATE_LONGDATE) ? formats.longDate : formats.shortDate;
    // Only date letters are fields here, so an h or m in a date picture is printed as it stands.
    return Format(locale, date, chosen, L"dMyg", L"", out, outChars);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int outChars)
{
    std::wstring chosen = picture ? picture : FormatsFor(locale).time;
    std::wstring dropped;
    // Dropping the minutes implies dropping the seconds, so this flag wins when both are set.
    if (flags & TIME_NOMINUTESORSECONDS) dropped += L"ms";
    else if (flags & TIME_NOSECONDS) dropped += L"s";
    // A 24-hour time needs no marker, so forcing it removes t as well. At 15:05:09, "h:mm:ss tt"
    // then gives "15:05:09".
    if (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) dropped += L"t";
    if (flags & TIME_FORCE24HOURFORMAT) {
        // Only the field letters become 24-hour ones; quoted text stays.
        bool quoted = false;
        for (wchar_t& c : chosen) {
            // A doubled quote flips the state twice and so leaves it unchanged, which agrees with
            // ParsePicture.
            if (c == L'\'') quoted = !quoted;
            else if (c == L'h' && !quoted) c = L'H';
        }
    }
    return Format(locale, time, chosen, L"hHmst", dropped, out, outChars);
}
