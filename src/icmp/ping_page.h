#pragma once

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The ping page: count, payload text, pause and time-to-live; the host comes from the shared box.
class PingPage : public QObject {
    Q_OBJECT
public:
    PingPage(VeltNTForm* form, QGroupBox* frame);

    // The time-to-live choices 1 to 255, the last one selected.
    void fillTtlBox();

    QGroupBox* PingOptionsFrame = nullptr;
    QLineEdit* PingTimes = nullptr;
    QLineEdit* PingText = nullptr;
    QLineEdit* PingDelay = nullptr;
    QComboBox* PacketTTL = nullptr;
    QPushButton* PingStart = nullptr;
    QPushButton* PingStop = nullptr;
    QTreeWidget* PINGLV = nullptr;
};

} // namespace velt
