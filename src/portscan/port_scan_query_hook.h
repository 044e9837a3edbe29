#pragma once

#include "portscan/port_scanner.h"
#include "query/query_handler.h"

namespace velt {

// The port scanner's part in the shared query connection: a connection that stands while the
// scanner is the current tool counts as one more open port; what it receives is dropped.
class PortScanQueryHook : public QueryHandler {
public:
    explicit PortScanQueryHook(PortScanner& scanner) : m_scanner(scanner) {}
    void connected() override { m_scanner.countOpenPort(); }

private:
    PortScanner& m_scanner;
};

} // namespace velt
