#pragma once

#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

namespace velt::ui {

// An icon drawn from PNG files of known sizes, each read only when the icon is first shown at
// that size (QIcon's own file engine decodes every file as soon as it is added, which for the
// window's icons was a tenth of its start). Other modes (disabled, active) are derived from the
// normal picture by the style, as for any file icon.
class BuiltInIconEngine : public QIconEngine {
public:
    struct File {
        QSize size;
        QString path;
    };
    explicit BuiltInIconEngine(QList<File> files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    // The file to draw `size` from: the same size, else the smallest larger one, else the largest.
    const File* bestFor(const QSize& size) const;

    QList<File> m_files;
};

} // namespace velt::ui
