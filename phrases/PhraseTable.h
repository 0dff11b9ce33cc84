#pragma once

#include <QString>

#include <array>

// The nine fixed phrases of the program, numbered 1 to 9: for each a button name (BName), shown
// on a phrase button of the palette, and an insert text (Linput), which that button writes into
// the document. Both start empty and have no length limit. A slot number outside 1 to 9 reads as
// empty and is not written.
class PhraseTable {
public:
    static constexpr int SlotCount = 9;

    // The one table of the program: empty at start, alive for the whole run.
    static PhraseTable& program();

    QString BName(int slot) const;
    QString Linput(int slot) const;
    void setBName(int slot, const QString& text);
    void setLinput(int slot, const QString& text);

    friend bool operator==(const PhraseTable&, const PhraseTable&) = default;

private:
    static bool isSlot(int slot) { return slot >= 1 && slot <= SlotCount; }

    std::array<QString, SlotCount + 1> bName_; // index 0 unused
    std::array<QString, SlotCount + 1> linput_;
};

// The settings file that holds the table: directory immediately followed by "/setting.ini", with
// no test for a separator at the end of directory (at the root "//setting.ini" still names the
// file in the root directory).
QString PhraseSettingsPath(const QString& directory);

// The section of the settings file, "定形文登録", and the keys of slot i: "BName" and "Linput"
// followed by the slot number.
QString PhraseSectionName();
QString PhraseBNameKey(int slot);
QString PhraseLinputKey(int slot);

// The file side of loading the table: every slot of table takes the values of its two keys in
// the settings file at path, read whole. A missing or unreadable file, section or key gives the
// empty text and is not reported.
void ReadPhraseTable(const QString& path, PhraseTable& table);

// The file side of saving the table: writes the 18 entries BName1, Linput1, BName2, ... Linput9
// into the settings file at path, as if one after the other, empty values included. A file that
// does not exist is created as the section line and the 18 entries, each line ending in CR LF.
// Everything is written at once through a temporary file and a rename, so a failure leaves the
// file as it was. A file that exists but cannot be read is not replaced. False, with the reason
// in *error, when the file could not be written; true with *warning set when it was written but
// the disk did not confirm it.
bool WritePhraseTable(const QString& path, const PhraseTable& table, QString* error = nullptr,
                      QString* warning = nullptr);
