// The activity protocol of the main window: the lights, the locked toolbar and the idle flag.
#include "core/wait.h"
#include "shell/main_window.h"
#include "shell/tool_bar.h"
#include "widgets/shape_light.h"

#include <QPointer>
#include <QToolButton>

namespace velt {

namespace {
const QColor LightOn(0, 255, 0);
const QColor LightOff(0, 0, 0);
} // namespace

QCoro::Task<> VeltNTForm::ActivityTick() {
    ToolsIdle = false;
    SaveToFile->setEnabled(false);
    VeltToolBar->setEnabled(false);
    QPointer<VeltNTForm> self(this);
    co_await WaitSeconds(0.05);
    if (!self)
        co_return;
    if (Act1->fillColor() == LightOn) {
        Act2->setFillColor(LightOn);
        Act1->setFillColor(LightOff);
    } else {
        Act2->setFillColor(LightOff);
        Act1->setFillColor(LightOn);
    }
    Act1->repaint();
    Act2->repaint();
}

QCoro::Task<> VeltNTForm::ActivityDone() {
    QPointer<VeltNTForm> self(this);
    co_await WaitSeconds(0.08);
    if (!self)
        co_return;
    Act1->setFillColor(ShapeLight::IdleColor);
    Act2->setFillColor(ShapeLight::IdleColor);
    Act1->repaint();
    Act2->repaint();
    ToolsIdle = true;
    VeltToolBar->setEnabled(true);
    SaveToFile->setEnabled(true);
    SelectCurrentButton();
}

QCoro::Task<> VeltNTForm::waitSeconds(double seconds) {
    co_await WaitSeconds(seconds);
}

} // namespace velt
