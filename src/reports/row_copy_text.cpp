#include "reports/row_copy_text.h"

namespace velt {

namespace {

constexpr qsizetype ShownLimit = 500;

} // namespace

QString RowCopyText(const QStringList& columns) {
    return columns.join(QStringLiteral(" : "));
}

QString RowCopyStatusText(int position) {
    return QStringLiteral("Data In Row ") + QString::number(position) + QStringLiteral(" Copied To Clipboard");
}

QString RowCopyMessageText(int position, const QString& rowText) {
    const QString gap = QStringLiteral("\r\n\r\n");
    const QString tail = gap + QStringLiteral("This Data Has Also Been Copied To The Windows Clipboard.");
    const QString head = QStringLiteral("Data In Row ") + QString::number(position);
    if (rowText.size() <= ShownLimit)
        return head + gap + rowText + tail;
    return head + QStringLiteral(" (First 500 Characters)") + gap + rowText.left(ShownLimit) + tail;
}

} // namespace velt
