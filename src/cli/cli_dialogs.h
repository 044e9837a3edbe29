#pragma once

#include "platform/dialogs.h"

#include <QIODevice>

namespace velt {

class ProgressLine;

// The dialogs seam in a terminal: a message an engine would show in a box becomes one line on
// standard error; questions are answered No and nothing is ever opened, so no run can wait on a
// box nobody sees.
class CliDialogs final : public Dialogs {
public:
    CliDialogs(QIODevice& err, QString program) : m_err(err), m_program(std::move(program)) {}

    void setProgress(ProgressLine* progress) { m_progress = progress; }

    void message(const QString& title, const QString& text, Icon icon) override;
    bool askYesNo(const QString&, const QString&, Icon) override { return false; }
    QString inputBox(const QString&, const QString&, const QString&, QPoint) override { return {}; }
    QString saveFileName(const SaveRequest&) override { return {}; }
    bool openDocument(const QString&) override { return false; }

    int messages() const { return m_messages; }

private:
    QIODevice& m_err;
    QString m_program;
    ProgressLine* m_progress = nullptr;
    int m_messages = 0;
};

} // namespace velt
