#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

// The process's local time zone set by TZ for the scope's life, the previous one restored after.
class TimeZoneScope final {
public:
    explicit TimeZoneScope(const char* zone) : previous_(std::getenv("TZ") ? std::getenv("TZ") : "")
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope()
    {
        ::setenv("TZ", previous_.c_str(), 1);
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::string previous_;
};
