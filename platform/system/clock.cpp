/*
 * Supplies calendar time in Win32 form from the POSIX clock. The local and UTC getters share
 * CalendarTime, which prefers a time pinned by a test and otherwise splits the real clock into
 * fields. File times are converted by shifting between the 1970 and 1601 epochs, and the pinned
 * time does not affect them.
 */
#include "platform/system/clock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace {

std::mutex gFixedTimeMutex;
std::optional<SYSTEMTIME> gFixedTime;

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600LL;

SYSTEMTIME FromTm(const std::tm& tm, long nanoseconds)
{
    SYSTEMTIME st{};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    // The division truncates, so 999999999 nanoseconds give 999 and the field stays below 1000.
    st.wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
    return st;
}

bool FixedTime(SYSTEMTIME* time)
{
    std::lock_guard lock(gFixedTimeMutex);
    if (!gFixedTime) return false;
    *time = *gFixedTime;
    return true;
}

// The local time is read at every timer tick: one second's broken-down time
// is kept and reused until the clock reaches another second (localtime_r
// reads the time zone once per process, so it cannot change in between).
std::tm LocalTimeOf(std::time_t seconds)
{
    // Each thread keeps its own copy, so the cache needs no lock.
    thread_local std::time_t cachedSeconds = -1;
    thread_local std::tm cached{};
    if (seconds != cachedSeconds) {
        localtime_r(&seconds, &cached);
        cachedSeconds = seconds;
    }
    return cached;
}

void CalendarTime(SYSTEMTIME* time, bool local)
{
    // The null test comes first because FixedTime writes through the pointer.
    if (time == nullptr || FixedTime(time)) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm{};
    if (local) tm = LocalTimeOf(now.tv_sec);
    else gmtime_r(&now.tv_sec, &tm);
    *time = FromTm(tm, now.tv_nsec);
}

} // namespace

void GetLocalTime(SYSTEMTIME* time) { CalendarTime(time, true); }

void GetSystemTime(SYSTEMTIME* time) { CalendarTime(time, false); }

void SetFixedCalendarTimeForTesting(const SYSTEMTIME* time)
{
    std::lock_guard lock(gFixedTimeMutex);
    if (time) gFixedTime = *time;
    else gFixedTime.reset();
}

FILETIME FileTimeFromTimespec(const timespec& t)
{
    // The shift is added while the value is still signed, so times between 1601 and 1970 come out
    // positive. The start of 1970 gives 116444736000000000 ticks.
    const std::uint64_t ticks = static_cast<std::uint64_t>(t.tv_sec + kEpochDifference) * 10000000ULL +
                                static_cast<std::uint64_t>(t.tv_nsec / 100);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    if (fileTime == nullptr || systemTime == nullptr) return FALSE;
    // The high half is widened before the shift; as a 32-bit value it could not be moved up by 32.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    const std::time_t seconds = static_cast<std::time_t>(ticks / 10000000ULL) - kEpochDifference;
    std::tm tm{};
    if (gmtime_r(&seconds, &tm) == nullptr) return FALSE;
    *systemTime = FromTm(tm, static_cast<long>(ticks % 10000000ULL) * 100);
    return TRUE;
}
