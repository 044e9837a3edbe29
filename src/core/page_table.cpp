#include "core/page_table.h"

#include <array>

namespace velt {

namespace {

const std::array<PageInfo, 11>& pages() {
    static const std::array<PageInfo, 11> table{{
        {1, "DNS Lookup", "DNS Utility", "DNS", 1, true, false, true},
        {2, "IP Scanner", "IP Scanner Utility", "IP Scanner", 2, false, false, true},
        {3, "Traceroute", "Traceroute Utility", "Traceroute", 3, true, true, true},
        {4, "Ping", "Ping Utility", "Ping", 4, true, true, true},
        {5, "Whois", "Whois Utility", "Whois", 5, false, false, true},
        {6, "Finger", "Finger Utility", "Finger", 6, false, false, true},
        {7, "Port Scanner", "Port Scanner Utility", "Port Scanner", 7, false, false, true},
        {8, "Time And Quote", "Quote of the Day / Time Query", "QOD", 8, false, false, true},
        // The Localhost page keeps 1, so a program closed there opens on the DNS page next time.
        {9, "Localhost", "Localhost Information (Your Machine)", "LocalInfo", 1, false, false, true},
        {11, "About", "About This Application", {}, 1, false, false, false},
        {13, "Help", "Load The Help File", {}, 1, false, false, false},
    }};
    return table;
}

} // namespace

const PageInfo* pageInfo(int index) {
    for (const PageInfo& page : pages()) {
        if (page.index == index)
            return &page;
    }
    return nullptr;
}

} // namespace velt
