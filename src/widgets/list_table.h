#pragma once

#include "reports/report_text.h"

class QTreeWidget;

namespace velt {

// A result list's captions and rows as plain text, for the report writer.
ReportTable listTable(const QTreeWidget* list);

} // namespace velt
