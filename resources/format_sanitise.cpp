/*
 * Fills numbers and texts into format strings whose directives may not match the arguments. Each
 * FormatWith function first sanitises its own copy of the format, turning the '%' of every
 * unsuitable directive into '?', and then lets FormatChecked substitute what is left. The
 * sanitisers can also be used alone on a text that is formatted elsewhere. They change characters
 * in place and keep the length, so a fixed buffer cannot overflow.
 */
#include "resources/format_sanitise.h"

#include <cwchar>
#include <initializer_list>
#include <string>

namespace {

// Walks the directives of text; keep(index, conversion) says whether the
// index-th directive (counting only real ones, "%%" excluded) survives.
template <typename Keep>
void Neutralise(wchar_t* text, std::size_t length, Keep keep) {
    int index = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Only the character right after '%' is taken as the conversion. "%5d" therefore counts as
        // conversion '5' and becomes "?5d" when a 'd' is wanted.
        if (text[i] != L'%') continue;
        if (i + 1 < length && text[i + 1] == L'%') {
            // Both signs are skipped, so the second one cannot start a directive: "%%d" stays as
            // it is.
            ++i;
            continue;
        }
        wchar_t conversion = i + 1 < length ? text[i + 1] : 0;
        // A lone '%' at the end has no conversion and is replaced without asking keep.
        if (conversion == 0 || !keep(index, conversion)) text[i] = L'?';
        ++index;
    }
}

void Sanitise1(wchar_t* text, std::size_t length, wchar_t c) {
    bool used = false;
    Neutralise(text, length, [&](int, wchar_t conversion) {
        // The first match is kept wherever it stands: for 'd', "%s %d %d" becomes "?s %d ?d".
        if (used || conversion != c) return false;
        used = true;
        return true;
    });
}

void Sanitise2(wchar_t* text, std::size_t length, wchar_t c1, wchar_t c2) {
    bool broken = false;
    Neutralise(text, length, [&](int index, wchar_t conversion) {
        // One mismatch rejects everything after it, since later directives would no longer line up
        // with their arguments. For 'd' then 's', "%s %d" becomes "?s ?d", while "%d %d" keeps its
        // first: "%d ?d".
        if (broken || index > 1 || conversion != (index == 0 ? c1 : c2)) {
            broken = true;
            return false;
        }
        return true;
    });
}

// One argument of a sanitised format: an integer or a text.
struct FormatArg {
    bool isText;
    int number;
    // Not owned: the string has to outlive the formatting call.
    const std::wstring* text;
};

// Substitutes the directives left by the sanitisers ("%d", "%s", "%c") in
// order; "%%" gives '%'. Anything else is copied as it stands, and a missing
// argument leaves its directive in the text, so nothing is ever read that
// was not passed.
std::wstring FormatChecked(const std::wstring& format, std::initializer_list<FormatArg> args) {
    // The result is built apart from the format, so a '%' inside an inserted text is not read as a
    // directive.
    std::wstring out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        wchar_t ch = format[i];
        if (ch != L'%' || i + 1 >= format.size()) {
            out.push_back(ch);
            continue;
        }
        wchar_t conversion = format[i + 1];
        if (conversion == L'%') {
            out.push_back(L'%');
            ++i;
            continue;
        }
        bool wantsText = conversion == L's';
        bool known = wantsText || conversion == L'd' || conversion == L'c';
        // Only the '%' is copied here; its letter follows in the next round, and the argument
        // stays available for a later directive.
        if (!known || next == args.end() || next->isText != wantsText) {
            out.push_back(ch);
            continue;
        }
        if (wantsText) out += *next->text;
        else if (conversion == L'c') out.push_back(static_cast<wchar_t>(next->number));
        else out += std::to_wstring(next->number);
        ++next;
        ++i;
    }
    return out;
}

FormatArg Arg(int value) { return {false, value, nullptr}; }
FormatArg Arg(const std::wstring& value) { return {true, 0, &value}; }

}  // namespace

void SanitiseFormatFor1Arg(wchar_t* text, wchar_t conversion) {
    // The length is taken once beforehand, which holds because the sanitisers neither insert nor
    // remove characters. A null text is ignored.
    if (text) Sanitise1(text, std::wcslen(text), conversion);
}
void SanitiseFormatFor1Arg(std::wstring& text, wchar_t conversion) {
    Sanitise1(text.data(), text.size(), conversion);
}
void SanitiseFormatFor2Args(wchar_t* text, wchar_t conversion1, wchar_t conversion2) {
    if (text) Sanitise2(text, std::wcslen(text), conversion1, conversion2);
}
void SanitiseFormatFor2Args(std::wstring& text, wchar_t conversion1, wchar_t conversion2) {
    Sanitise2(text.data(), text.size(), conversion1, conversion2);
}
void SanitiseFormatFor0Args(std::wstring& text) {
    // Every directive loses its '%', but "%%" remains and still needs a formatting pass to become
    // a single '%'.
    Neutralise(text.data(), text.size(), [](int, wchar_t) { return false; });
}

// The format is taken by value, so the caller's text keeps its directives and can be used again.
std::wstring FormatWithInt(std::wstring format, int value) {
    SanitiseFormatFor1Arg(format, L'd');
    return FormatChecked(format, {Arg(value)});
}
std::wstring FormatWithText(std::wstring format, const std::wstring& value) {
    SanitiseFormatFor1Arg(format, L's');
    return FormatChecked(format, {Arg(value)});
}
// "%d of %d" with 3 and 8 gives "3 of 8".
std::wstring FormatWithIntInt(std::wstring format, int value1, int value2) {
    SanitiseFormatFor2Args(format, L'd', L'd');
    return FormatChecked(format, {Arg(value1), Arg(value2)});
}
std::wstring FormatWithTextText(std::wstring format, const std::wstring& value1, const std::wstring& value2) {
    SanitiseFormatFor2Args(format, L's', L's');
    return FormatChecked(format, {Arg(value1), Arg(value2)});
}
// The number must come first in the format: "%s: %d" gives "?s: ?d" with neither value inserted.
// FormatWithTextInt serves the other order.
std::wstring FormatWithIntText(std::wstring format, int value1, const std::wstring& value2) {
    SanitiseFormatFor2Args(format, L'd', L's');
    return FormatChecked(format, {Arg(value1), Arg(value2)});
}
std::wstring FormatWithTextInt(std::wstring format, const std::wstring& value1, int value2) {
    SanitiseFormatFor2Args(format, L's', L'd');
    return FormatChecked(format, {Arg(value1), Arg(value2)});
}
