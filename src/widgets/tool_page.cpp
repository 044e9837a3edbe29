#include "widgets/tool_page.h"

#include <QGroupBox>

namespace velt {

ToolPage::ToolPage(PageServices& services, QGroupBox* frame, QObject* parent)
    : QObject(parent), m_services(services), m_frame(frame) {}

} // namespace velt
