// The settings store's load of whatever INI file it finds (damaged, hand-edited or hostile), through
// the real store in a temporary folder. Values read from a file must survive a save and a load: the
// file the store writes of them reads back to the same file.

#include "fuzz_input.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velt;

namespace {

QTemporaryDir* folder = nullptr;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Scratch files in memory where the machine has such a folder: each input is saved twice, and a
    // disk's flushes would make this target a hundred times slower than the others.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    folder = new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QString path = folder->filePath(QStringLiteral("Velt Network Tools.ini"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input.restRaw()) == qint64(size));
    }
    {
        SettingsStore first(path);
        FUZZ_CHECK(first.readable());
        // The typed values and lists the program reads at start, as any key would be.
        first.read(QStringLiteral("Settings"), QStringLiteral("LastPage"));
        first.read(QString(), QStringLiteral("Key"));
        FUZZ_CHECK(first.flush());
    }
    const QByteArray written = fileBytes(path);
    {
        SettingsStore second(path);
        FUZZ_CHECK(second.readable());
        FUZZ_CHECK(second.flush());
    }
    FUZZ_CHECK(fileBytes(path) == written);
    QFile::remove(path);
    return 0;
}
