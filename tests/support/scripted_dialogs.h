#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QStringList>

// A stand-in for the program's dialogs: records what would have been shown and answers what the
// test scripted, so that no test ever waits on a real modal box.
class ScriptedDialogs final : public velt::Dialogs {
public:
    struct Shown {
        QString kind; // "message", "question", "input", "save", "open"
        QString title;
        QString text;
        Icon icon = Icon::None;
    };

    QList<Shown> shown;
    QList<bool> yesNoAnswers; // consumed in order; No when empty
    QStringList inputAnswers; // consumed in order; "" (Cancel) when empty
    QStringList saveAnswers;  // consumed in order; "" (Cancel) when empty
    bool openSucceeds = true;
    QList<QPoint> inputOffsets;

    void message(const QString& title, const QString& text, Icon icon) override {
        shown.append({QStringLiteral("message"), title, text, icon});
    }
    bool askYesNo(const QString& title, const QString& text, Icon icon) override {
        shown.append({QStringLiteral("question"), title, text, icon});
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    }
    QString inputBox(const QString& title, const QString& prompt, const QString&, QPoint offset) override {
        shown.append({QStringLiteral("input"), title, prompt, Icon::None});
        inputOffsets.append(offset);
        return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
    }
    QString saveFileName(const SaveRequest& request) override {
        shown.append({QStringLiteral("save"), request.title, request.filter, Icon::None});
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool openDocument(const QString& path) override {
        shown.append({QStringLiteral("open"), QString(), path, Icon::None});
        return openSucceeds;
    }

    int count(const QString& kind) const {
        int n = 0;
        for (const Shown& s : shown)
            n += (s.kind == kind);
        return n;
    }
};
