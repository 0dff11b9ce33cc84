#pragma once

#include "editor/surface/CommonDialog.h"

#include <QPrinter>
#include <memory>

class QWidget;

// The common dialogs on Qt's own dialogs, which speak Japanese through Qt's translation.
class QtCommonDialog : public CommonDialog {
public:
    // The printer dialog sets up this printer, which may be shared with other owners.
    explicit QtCommonDialog(QWidget* owner,
                            std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>());

    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowColor() override;
    bool ShowFont() override;
    bool ShowPrinter() override;

    // The printer and settings the printer dialog last confirmed.
    QPrinter& printer() { return *printer_; }

    // "desc|*.a|desc|*.b;*.c" as the name filters of a file dialog.
    static QStringList NameFilters(const QString& filter);
    // The installed family the font dialog shows for a font name (see ShowFont).
    static QString ShownFamily(const QString& name);

private:
    bool showFileDialog(bool save);

    QWidget* owner_;
    std::shared_ptr<QPrinter> printer_;
};
