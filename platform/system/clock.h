// Calendar time: the local and universal date and time, and file times.
#pragma once

#include <ctime>

#include "platform/core/types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1-12
    WORD wDayOfWeek; // 0 Sunday - 6 Saturday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);

// Tests pin the calendar: while set, GetLocalTime and GetSystemTime return this
// time (null goes back to the real clock).
void SetFixedCalendarTimeForTesting(const SYSTEMTIME* time);

FILETIME FileTimeFromTimespec(const timespec& t);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
