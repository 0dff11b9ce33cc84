#include "phrases/ProfileFile.h"

#include "phrases/ProfileDocument.h"

QString ReadProfileString(const QString& path, const QString& section, const QString& key) {
    ProfileDocument file;
    ProfileDocument::load(path, &file);
    return file.value(section, key).value_or(QString());
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error) {
    ProfileDocument file;
    if (ProfileDocument::load(path, &file, error) == ProfileDocument::LoadResult::Failed)
        return false;
    file.setValue(section, key, value);
    return file.save(path, error);
}
