#include "phrases/PhraseTable.h"

#include "phrases/ProfileDocument.h"

PhraseTable& PhraseTable::program() {
    static PhraseTable table;
    return table;
}

QString PhraseTable::BName(int slot) const {
    return isSlot(slot) ? bName_[slot] : QString();
}

QString PhraseTable::Linput(int slot) const {
    return isSlot(slot) ? linput_[slot] : QString();
}

void PhraseTable::setBName(int slot, const QString& text) {
    if (isSlot(slot))
        bName_[slot] = text;
}

void PhraseTable::setLinput(int slot, const QString& text) {
    if (isSlot(slot))
        linput_[slot] = text;
}

QString PhraseSettingsPath(const QString& directory) {
    return directory + QStringLiteral("/setting.ini");
}

QString PhraseSectionName() {
    return QStringLiteral("定形文登録");
}

QString PhraseBNameKey(int slot) {
    return QStringLiteral("BName") + QString::number(slot);
}

QString PhraseLinputKey(int slot) {
    return QStringLiteral("Linput") + QString::number(slot);
}

void ReadPhraseTable(const QString& path, PhraseTable& table) {
    ProfileDocument file;
    ProfileDocument::load(path, &file);
    const QString section = PhraseSectionName();
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        table.setBName(slot, file.value(section, PhraseBNameKey(slot)).value_or(QString()));
        table.setLinput(slot, file.value(section, PhraseLinputKey(slot)).value_or(QString()));
    }
}

bool WritePhraseTable(const QString& path, const PhraseTable& table, QString* error,
                      QString* warning) {
    ProfileDocument file;
    if (ProfileDocument::load(path, &file, error) == ProfileDocument::LoadResult::Failed)
        return false;
    const QString section = PhraseSectionName();
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        file.setValue(section, PhraseBNameKey(slot), table.BName(slot));
        file.setValue(section, PhraseLinputKey(slot), table.Linput(slot));
    }
    return file.save(path, error, warning);
}
