#include "widgets/built_in_icon_engine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace velt::ui {

BuiltInIconEngine::BuiltInIconEngine(QList<File> files) : m_files(std::move(files)) {}

const BuiltInIconEngine::File* BuiltInIconEngine::bestFor(const QSize& size) const {
    const File* best = nullptr;
    for (const File& file : m_files) {
        if (file.size == size)
            return &file;
        const bool covers = file.size.width() >= size.width() && file.size.height() >= size.height();
        const bool bestCovers = best && best->size.width() >= size.width() && best->size.height() >= size.height();
        const qint64 area = qint64(file.size.width()) * file.size.height();
        const qint64 bestArea = best ? qint64(best->size.width()) * best->size.height() : 0;
        if (!best || (covers && (!bestCovers || area < bestArea)) || (!covers && !bestCovers && area > bestArea))
            best = &file;
    }
    return best;
}

QSize BuiltInIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const File* file = bestFor(size);
    if (!file)
        return {};
    // Never larger than asked, the picture's proportions kept.
    return file->size.width() <= size.width() && file->size.height() <= size.height()
               ? file->size
               : file->size.scaled(size, Qt::KeepAspectRatio);
}

QPixmap BuiltInIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const File* file = bestFor(size);
    if (!file)
        return {};
    QPixmap picture;
    if (!QPixmapCache::find(file->path, &picture)) {
        // Read as the PNG it is: a reader left to guess the format first loads every image format
        // plugin installed (SVG, TIFF, WebP ...) to ask each whether it reads "png".
        QImageReader reader(file->path, "png");
        reader.setAutoDetectImageFormat(false);
        picture = QPixmap::fromImage(reader.read());
        if (picture.isNull())
            return {};
        QPixmapCache::insert(file->path, picture);
    }
    const QSize shown = actualSize(size, mode, state);
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Normal)
        return picture;
    const QString key = file->path + QLatin1Char('#') + QString::number(int(mode)) + QLatin1Char('@') +
                        QString::number(shown.width()) + QLatin1Char('x') + QString::number(shown.height());
    QPixmap derived;
    if (QPixmapCache::find(key, &derived))
        return derived;
    QStyleOption option;
    option.palette = QApplication::palette();
    derived = QApplication::style() ? QApplication::style()->generatedIconPixmap(mode, picture, &option) : picture;
    QPixmapCache::insert(key, derived);
    return derived;
}

void BuiltInIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap(rect.size() * scale, mode, state);
    if (picture.isNull())
        return;
    const QSize shown = (QSizeF(picture.size()) / scale).toSize();
    painter->drawPixmap(
        QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2), shown),
        picture);
}

QList<QSize> BuiltInIconEngine::availableSizes(QIcon::Mode, QIcon::State state) {
    QList<QSize> sizes;
    if (state == QIcon::Off)
        for (const File& file : m_files)
            sizes.append(file.size);
    return sizes;
}

QString BuiltInIconEngine::key() const {
    return QStringLiteral("VeltBuiltInIconEngine");
}

QIconEngine* BuiltInIconEngine::clone() const {
    return new BuiltInIconEngine(m_files);
}

bool BuiltInIconEngine::isNull() {
    return m_files.isEmpty();
}

} // namespace velt::ui
