#pragma once

// Lowers this process's limit of open descriptors so that only `headroom` more can be opened (the
// next socket() after those fails with EMFILE), and puts the limit back when it goes.

#include <QDir>
#include <QSet>

#include <sys/resource.h>

class DescriptorSqueeze {
public:
    explicit DescriptorSqueeze(int headroom = 0) {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        squeeze(headroom);
    }
    ~DescriptorSqueeze() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorSqueeze(const DescriptorSqueeze&) = delete;
    DescriptorSqueeze& operator=(const DescriptorSqueeze&) = delete;

    // A new descriptor takes the lowest free number, and fails once that number reaches the limit:
    // the limit becomes the free number after the first `headroom` free ones.
    void squeeze(int headroom = 0) {
        QSet<int> open;
        for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            open.insert(name.toInt());
        int number = 0;
        for (int freeSeen = 0;; ++number) {
            if (open.contains(number))
                continue;
            if (freeSeen++ == headroom)
                break;
        }
        rlimit limit = m_saved;
        limit.rlim_cur = rlim_t(number);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }

private:
    rlimit m_saved{};
};
