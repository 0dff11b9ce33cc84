#include "editor/surface/QtCommonDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>

QtCommonDialog::QtCommonDialog(QWidget* owner, std::shared_ptr<QPrinter> printer)
    : owner_(owner)
    , printer_(std::move(printer)) {}

QStringList QtCommonDialog::NameFilters(const QString& filter) {
    // A description is shown as given; the patterns follow it in the form Qt reads, and the
    // dialog is told to hide that part.
    QStringList filters;
    const QStringList items = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString patterns =
            items[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(items[i], patterns);
    }
    return filters;
}

bool QtCommonDialog::showFileDialog(bool save) {
    QFileDialog dialog(owner_, DialogTitle);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save) {
        dialog.setFileMode((Flags & FileMustExist) ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
    } else if (!(Flags & OverwritePrompt)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!FileName.isEmpty()) {
        dialog.selectFile(FileName);
    }
    // The dialog (never the native one) lays its parts out on a grid: each further choice gets a
    // row of its own below the file type.
    QList<QComboBox*> choices;
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (save && grid) {
        for (const Choice& choice : std::as_const(SaveChoices)) {
            auto* items = new QComboBox(&dialog);
            items->addItems(choice.Items);
            items->setCurrentIndex(choice.Index);
            auto* caption = new QLabel(choice.Caption, &dialog);
            caption->setBuddy(items);
            const int row = grid->rowCount();
            grid->addWidget(caption, row, 0);
            grid->addWidget(items, row, 1);
            choices << items;
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = dialog.selectedFiles().constFirst();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        SaveChoices[i].Index = choices[i]->currentIndex();
    }
    return true;
}

bool QtCommonDialog::ShowOpen() {
    return showFileDialog(false);
}

bool QtCommonDialog::ShowSave() {
    return showFileDialog(true);
}

bool QtCommonDialog::ShowColor() {
    QColorDialog dialog(owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    Color = FromQColor(dialog.selectedColor());
    return true;
}

// The installed family that draws a font name, spelt as the font database lists it: the dialog
// finds its starting family in that list by exact name, and starts on a default face otherwise
// (substitutes, for one, come back in lower case).
QString QtCommonDialog::ShownFamily(const QString& name) {
    if (name.isEmpty()) {
        return name;
    }
    const QString drawn = QFontInfo(QFont(name)).family();
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(drawn, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    return drawn;
}

bool QtCommonDialog::ShowFont() {
    QFont start(ShownFamily(FontName));
    if (FontSize > 0) {
        start.setPointSizeF(FontSize);
    }
    start.setBold(FontBold);
    start.setItalic(FontItalic);

    // Apply hands the font over before the dialog closes; a cancel afterwards still leaves the
    // properties as they were before the dialog opened.
    const QString oldName = FontName;
    const double oldSize = FontSize;
    const bool oldBold = FontBold;
    const bool oldItalic = FontItalic;

    QFontDialog dialog(start, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The dialog shows the start as it can (an installed family, a whole number of points); what
    // the user leaves as it was shown keeps the value it had, so OK without a change gives back
    // exactly what came in.
    const QFont shown = dialog.currentFont();
    const auto take = [&](const QFont& font) {
        FontName = font.family() == shown.family() ? oldName : font.family();
        FontSize =
            font.pointSizeF() == shown.pointSizeF() && oldSize > 0 ? oldSize : font.pointSizeF();
        FontBold = font.bold();
        FontItalic = font.italic();
    };
    if (Flags & ApplyButton) {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
            QObject::connect(apply, &QPushButton::clicked, &dialog, [&] {
                take(dialog.currentFont());
                if (OnApply) {
                    OnApply();
                }
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted) {
        FontName = oldName;
        FontSize = oldSize;
        FontBold = oldBold;
        FontItalic = oldItalic;
        return false;
    }
    take(dialog.selectedFont());
    return true;
}

bool QtCommonDialog::ShowPrinter() {
    QPrintDialog dialog(printer_.get(), owner_);
    if (Flags & PrintSetup) {
        // Setting up the printer only: which pages to print is not asked.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    if (!DialogTitle.isEmpty()) {
        dialog.setWindowTitle(DialogTitle);
    }
    return dialog.exec() == QDialog::Accepted;
}
